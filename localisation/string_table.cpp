// The built-in string table.
#include "localisation/string_table.h"

namespace torva {
namespace {

// Sized by its rows, so a new row needs no count kept by hand.
constexpr StringTableRow kRows[] = {
    {"GAME MODES", "GAME MODES", "ІГРОВІ РЕЖИМИ", "ИГРОВЫЕ РЕЖИМЫ"},
    {"MOVES LIMITED", "MOVES LIMITED", "ОБМЕЖЕНІ ХОДИ", "ОГРАНИЧЕННЫЕ ХОДЫ"},
    {"TIME LIMITED", "TIME LIMITED", "ОБМЕЖЕНИЙ ЧАС", "ОГРАНИЧЕННОЕ ВРЕМЯ"},
    {"RELAX", "RELAX\n(NO RESTRICTIONS)", "РЕЛАКС\n(БЕЗ ОБМЕЖЕНЬ)", "РЕЛАКС\n(БЕЗ ОГРАНИЧЕНИЙ)"},
    {"LOCKED RELAX", "COMPLETE 15 LEVELS IN ANY MODE TO UNLOCK",
     "ПРОЙДІТЬ 15 РІВНІВ В ЛЮБОМУ РЕЖИМІ ЩОБ ВІДКРИТИ",
     "ПРОЙДИТЕ 15 УРОВНЕЙ В ЛЮБОМ РЕЖИМЕ ЧТОБЫ ОТКРЫТЬ"},
    {"GALLERY", "GALLERY", "ГАЛЕРЕЯ", "ГАЛЕРЕЯ"},
    {"COMING SOON", "COMING SOON", "СКОРО БУДЕ", "СКОРО БУДЕТ"},
    {"RESTART LEVEL ?", "RESTART LEVEL ?", "ПЕРЕЗАПУСТИТИ РІВЕНЬ ?", "ПЕРЕЗАПУСТИТЬ УРОВЕНЬ ?"},
    {"NO", "NO", "НІ", "НЕТ"},
    {"YES", "YES", "ТАК", "ДА"},
    {"LEVEL COMPLETED !", "LEVEL COMPLETED !", "РІВЕНЬ ЗАВЕРШЕНИЙ !", "УРОВЕНЬ ПРОЙДЕН !"},
    {"NEXT", "NEXT", "ДАЛІ", "ДАЛЬШЕ"},
    {"YOU LOST !", "YOU LOST !", "ВИ ПРОГРАЛИ !", "ВЫ ПРОИГРАЛИ !"},
    {"CONTINUE", "CONTINUE", "ПРОДОВЖИТИ", "ПРОДОЛЖИТЬ"},
    // The rating question names this game.
    {"Rate Us Text", "ENJOYING TORVA?", "ПОДОБАЄТЬСЯ TORVA?", "НРАВИТСЯ TORVA?"},
    {"Rate Us Text 2", "RATE THIS GAME SO WE CAN KEEP MORE UPDATES COMING",
     "ОЦІНІТЬ ГРУ - ТАК МИ ЗМОЖЕМО ЧАСТІШЕ ВИПУСКАТИ ОНОВЛЕННЯ",
     "ОЦЕНИТЕ ГРУ - ТАК МЫ СМОЖЕМ ЧАЩЕ ВЫПУСКАТЬ ОБНОВЛЕНИЯ"},
    {"NOT NOW", "NOT NOW", "НЕ ЗАРАЗ", "НЕ СЕЙЧАС"},
    {"RATE", "RATE", "ОЦІНИТИ", "ОЦЕНИТЬ"},
    {"Tap the stars", "Tap the stars", "НАЖМІТЬ НА ЗІРОЧКИ", "НАЖМИТЕ НА ЗВЁЗДОЧКИ"},
    {"FEEDBACK", "FEEDBACK", "ЗВОРОТНІЙ ЗВ'ЯЗОК", "ОБРАТНАЯ СВЯЗЬ"},
    {"PLEASE LEAVE YOUR FEEDBACK SO WE CAN IMPROVE OUR APP",
     "PLEASE LEAVE YOUR FEEDBACK SO WE CAN IMPROVE OUR APP",
     "БУДЬ ЛАСКА НАПИШІТЬ ЯК НАМ ПОКРАЩИТИ ГРУ", "ПОЖАЛУЙСТА НАПИШИТЕ КАК НАМ УЛУЧШИТЬ ИГРУ"},
    {"SWIPE THE TILE", "SWIPE THE TILE", "ПОТЯГНІТЬ ПАЗЛ", "ПОТЯНИТЕ ПАЗЛ"},
    {"AUTO", "AUTO", "АВТО", "АВТО"},
    {"Level", "Level", "Рівень", "Уровень"},
    {"USE THE HINT", "USE THE HINT", "ВИКОРИСТАЙТЕ ПІДКАЗКУ", "ИСПОЛЬЗУЙТЕ ПОДСКАЗКУ"},
    {"USE THE AUTO SOLVER", "USE THE AUTO SOLVER", "ВИКОРИСТАЙТЕ АВТО ПРОХОДЖЕННЯ",
     "ИСПОЛЬЗУЙТЕ АВТО ПРОХОЖДЕНИЕ"},
    {"SKIP TUTORIAL", "SKIP TUTORIAL", "ПРОПУСТИТИ НАВЧАННЯ", "ПРОПУСТИТЬ ОБУЧЕНИЕ"},
    {"TUTORIAL TEXT", "DECONSTRUCT THE PUZZLE PIECE BY PIECE", "РОЗБЕРІТЬ ПАЗЛ ШМАТОК ЗА ШМАТКОМ",
     "РАЗБЕРИТЕ ПАЗЛ КУСОК ЗА КУСКОМ"},
    {"HOW TO PLAY ?", "HOW TO PLAY ?", "ЯК ГРАТИ ?", "КАК ИГРАТЬ ?"},
    {"DAILY LEVEL", "DAILY LEVEL", "ЩОДЕННИЙ РІВЕНЬ", "ЕЖЕДНЕВНЫЙ УРОВЕНЬ"},
    {"resets in", "resets in", "оновлюється через", "обновляется через"},
    {"Notification1_Title", "TORVA", "TORVA", "TORVA"},
    {"Notification1_Message", "Daily level is waiting for you! Come and play faster!",
     "Щоденний рівень очікує Вас! Скоріше заходьте та грайте!",
     "Ежедневный уровень ожидает Вас! Скорей заходите и играйте!"},
    {"Notification2_Message", "Time to solve some interesting puzzles. Come and play now!",
     "Час вирішувати цікаві пазли. Заходьте та грайте зараз!",
     "Время решать интересные паззлы. Заходите и играйте сейчас!"},
    // The captions of the menu and the game's buttons.
    {"START", "START", "ПОЧАТИ", "НАЧАТЬ"},
    {"LEVELS", "LEVELS", "РІВНІ", "УРОВНИ"},
    {"MORE", "MORE", "ЩЕ", "ЕЩЁ"},
    {"BACK", "BACK", "НАЗАД", "НАЗАД"},
    {"DIFFICULTY", "DIFFICULTY", "СКЛАДНІСТЬ", "СЛОЖНОСТЬ"},
    {"HINT", "HINT", "ПОРАДА", "СОВЕТ"},
    {"UNDO", "UNDO", "КРОК НАЗАД", "ХОД НАЗАД"},
    {"RESTART", "RESTART", "ЗАНОВО", "ЗАНОВО"},
    {"HOME", "HOME", "МЕНЮ", "МЕНЮ"},
    // The level-complete panel's result: the slides made, the level's par and the best.
    {"MOVES", "MOVES", "ХОДИ", "ХОДЫ"},
    {"PAR", "PAR", "НОРМА", "НОРМА"},
    {"BEST", "BEST", "РЕКОРД", "РЕКОРД"},
    {"NEW BEST", "NEW BEST!", "НОВИЙ РЕКОРД!", "НОВЫЙ РЕКОРД!"},
    // The difficulties, as the menu, the level list and the level's label name them.
    {"PRACTICE", "PRACTICE", "ПРАКТИКА", "ПРАКТИКА"},
    {"EASY", "EASY", "ЛЕГКИЙ", "ЛЁГКИЙ"},
    {"NORMAL", "NORMAL", "СЕРЕДНІЙ", "СРЕДНИЙ"},
    {"HARD", "HARD", "СКЛАДНИЙ", "СЛОЖНЫЙ"},
    {"SUPER", "SUPER", "СУПЕР", "СУПЕР"},
    {"MONSTER", "MONSTER", "МОНСТР", "МОНСТР"},
    {"ALIEN", "ALIEN", "ПРИБУЛЕЦЬ", "ПРИШЕЛЕЦ"},
    // The months, short, for the daily level's date ("25 DEC").
    {"JAN", "JAN", "СІЧ", "ЯНВ"},
    {"FEB", "FEB", "ЛЮТ", "ФЕВ"},
    {"MAR", "MAR", "БЕР", "МАР"},
    {"APR", "APR", "КВІТ", "АПР"},
    {"MAY", "MAY", "ТРАВ", "МАЯ"},
    {"JUN", "JUN", "ЧЕРВ", "ИЮН"},
    {"JUL", "JUL", "ЛИП", "ИЮЛ"},
    {"AUG", "AUG", "СЕРП", "АВГ"},
    {"SEP", "SEP", "ВЕР", "СЕН"},
    {"OCT", "OCT", "ЖОВТ", "ОКТ"},
    {"NOV", "NOV", "ЛИСТ", "НОЯ"},
    {"DEC", "DEC", "ГРУД", "ДЕК"},
    // The statistics panel of the menu, and its progress file on the page.
    {"STATISTICS", "STATISTICS", "СТАТИСТИКА", "СТАТИСТИКА"},
    {"Levels completed", "Levels completed", "Пройдено рівнів", "Пройдено уровней"},
    {"Perfect solves", "Perfect solves", "Ідеальних рішень", "Идеальных решений"},
    {"Stars", "Stars", "Зірок", "Звёзд"},
    {"Hints used", "Hints used", "Використано порад", "Использовано советов"},
    {"Daily streak", "Daily streak", "Щоденна серія", "Ежедневная серия"},
    {"Longest streak", "Longest streak", "Найдовша серія", "Самая длинная серия"},
    {"EXPORT", "EXPORT", "ЕКСПОРТ", "ЭКСПОРТ"},
    {"IMPORT", "IMPORT", "ІМПОРТ", "ИМПОРТ"},
    {"Progress file saved", "Progress file saved", "Файл прогресу збережено",
     "Файл прогресса сохранён"},
    {"The progress file could not be saved", "The progress file could not be saved",
     "Не вдалося зберегти файл прогресу", "Не удалось сохранить файл прогресса"},
    {"No file can be chosen here", "No file can be chosen here", "Тут не можна вибрати файл",
     "Здесь нельзя выбрать файл"},
    {"Progress imported", "Progress imported", "Прогрес імпортовано", "Прогресс импортирован"},
    {"Not a progress file", "Not a progress file", "Це не файл прогресу", "Это не файл прогресса"},
    // A board opened from a share code: the level's title, and the menu's word on a bad code.
    {"SHARED BOARD", "SHARED BOARD", "НАДІСЛАНЕ ПОЛЕ", "ПРИСЛАННОЕ ПОЛЕ"},
    {"Bad board code", "This link's board code is not valid", "Код поля в цьому посиланні хибний",
     "Код поля в этой ссылке неверен"},
};

}  // namespace

// Hands out a view of kRows, which has internal linkage, so other files reach the rows through
// this call. The array is constexpr at namespace scope and its string_views point at string
// literals, so the span and every text in it stay valid for the whole run; a caller may keep them
// without copying, but cannot change them. Rows come in the order written above, from index 0 with
// the key "GAME MODES". Nothing here looks for a repeated key, so two rows with one key would both
// be handed on.
std::span<const StringTableRow> BuiltInStrings() {
  // The array converts to a span that takes its length from the array's type, so a row added above
  // is included with no change here, and no row is copied. The compiler checks neither the order
  // nor the number of texts in a row: all four fields are string_views filled by position (key,
  // English, Ukrainian, Russian), so swapped texts still compile, and a row short of its last text
  // yields an empty Russian view. For example, the row with the key "NEW BEST" gives "NEW BEST!"
  // as its English text, so key and English text are not interchangeable.
  return kRows;
}

}  // namespace torva
