// The game controller: building the level's objects, moves, undo, hints and completion.
#include "gameplay/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/fewest_slides.h"
#include "core/star_rating.h"
#include "engagement/analytics.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "gameplay/block_movement.h"
#include "gameplay/car_drive_out.h"
#include "gameplay/car_focus.h"
#include "gameplay/car_images.h"
#include "gameplay/hint_arrow_pulse.h"
#include "gameplay/hud.h"
#include "gameplay/panel_level_complete.h"
#include "levels/game_manager.h"
#include "levels/level_loader.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "screens/sprite_button.h"

namespace torva {
GameController* GameController::GameControllerObj() {
  GameObject* object = Engine::Current().Find(kObjectName);
  return object != nullptr ? object->GetComponent<GameController>() : nullptr;
}

void GameController::OnEnable() {
  if (GameObject* tutorial = ObjAnimation.get())
    tutorial->SetActive(GameManager::CurrentDifficulty == Difficulty::PRACTICE &&
                        !GameManager::IsDailyLevel && !GameManager::IsSharedBoard() &&
                        GameManager::CurrentLevel < 6);
}

namespace {

// A shared board's cars are chosen from its code, so it shows the same ones every time.
std::uint64_t SharedBoardSeed(const std::string& code) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: the same on every platform
  for (const char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return (std::uint64_t{0x5BA4} << 32) | hash;
}

}  // namespace

void GameController::Start() {
  for (std::size_t i = 0; i < LayoutObjects.size() && i < LayoutPositions.size(); ++i)
    if (GameObject* o = LayoutObjects[i].get()) o->transform().SetLocalPosition(LayoutPositions[i]);
  BoxSize_ = boxSize;
  LeftTopPositon_ = LeftTopPos();
  if (GameObject* prev = previousbtn.get())
    if (auto* button = prev->GetComponent<SpriteButton>())
      button->OnButtonClick = [] { LevelNavigation::LoadPrevLevel(); };
  if (GameObject* next = Nextbtn.get())
    if (auto* button = next->GetComponent<SpriteButton>())
      button->OnButtonClick = [] { LevelNavigation::LoadNextLevel(); };
  // A shared board stands alone: there is no level before or after it.
  for (GameObject* arrow : {previousbtn.get(), Nextbtn.get()})
    if (arrow != nullptr && GameManager::IsSharedBoard()) arrow->SetActive(false);
  ShowSolving(false);

  if (!LoadCurrentLevel()) return;
  SetPuzzle(GameBoard());
}

bool GameController::LoadCurrentLevel() {
  std::optional<Board> board = LevelLoader::LoadLevel(GameManager::CurrentLevel);
  if (!board) {
    // The loader has said why; with nothing to play the player goes back to the menu.
    engine().log().Info("Level " + std::to_string(GameManager::CurrentLevel) +
                        " gives no board; back to the menu");
    engine().scenes().LoadScene(LevelNavigation::kMenuScene);
    return false;
  }
  std::optional<std::int32_t> par;
  if (const auto* loader = engine().FindComponent<LevelLoader>();
      loader != nullptr && loader->CurData.PerfectMoves > 0)
    par = loader->CurData.PerfectMoves;
  // A shared board comes with no par: the fewest slides are its par.
  if (GameManager::IsSharedBoard()) {
    const BoardSolution fewest = FewestSlides().Solve(*board);
    if (fewest.Moves && fewest.MoveCount > 0) par = fewest.MoveCount;
  }
  try {
    play_ = LevelPlay(*board, par);
  } catch (const std::invalid_argument& e) {
    // The loader checks every level; a board it let through and the rules refuse goes back too.
    engine().log().Error("Level " + std::to_string(GameManager::CurrentLevel) +
                         " cannot be played: " + e.what() + "; back to the menu");
    engine().scenes().LoadScene(LevelNavigation::kMenuScene);
    return false;
  }
  boardNumbers_.clear();
  keySlide_.reset();
  return true;
}

void GameController::SetPuzzle(const Board& b) {
  for (const Ref<GameObject>& o : gameObjs_)
    if (GameObject* live = o.get()) engine().Destroy(*live);
  if (GameObject* ghost = hintObj_.get()) engine().Destroy(*ghost);
  hintTarget_.reset();

  GameObject& ghost = InstantiateBlock(HintSprite, b.BlockAt(0), false, nullptr);
  ghost.transform().SetPosition(kOutOfSight);
  ghost.GetComponent<SpriteRenderer>()->SetSortingOrder(-1);
  hintObj_ = MakeRef(ghost);

  // The same level shows the same cars each time it is played.
  CarImages::Sizes sizes{};
  for (std::size_t k = 0; k < CarImages::kKinds; ++k)
    sizes[k] = ImagesOf(static_cast<CarImages::Kind>(k)).size();
  const std::vector<std::size_t> images = CarImages::Choose(
      b, sizes,
      GameManager::IsSharedBoard()
          ? SharedBoardSeed(GameManager::SharedCode)
          : CarImages::SeedOf(GameManager::IsDailyLevel, GameManager::CurrentDifficulty,
                              GameManager::CurrentLevel));

  gameObjs_.assign(b.BlockCount(), Ref<GameObject>());
  for (std::size_t i = 0; i < b.BlockCount(); ++i) {
    const Block& block = b.BlockAt(i);
    GameObject* object = nullptr;
    if (i == 0) {
      object = &InstantiateBlock(PlayerSprite, block, false, nullptr);
      GameObject& glow = engine().CreateObject(PlayerCarGlowSprite.name, *object);
      auto& renderer = glow.AddComponent<SpriteRenderer>();
      renderer.SetSprite(PlayerCarGlowSprite);
      renderer.SetSortingOrder(1);
      glow.transform().SetLocalPosition({0, 0, 0});
      glow.transform().SetLocalScale({1, 1, 1});
    } else {
      object =
          &InstantiateBlock(ImagesOf(CarImages::KindOf(block))[images[i]], block, false, nullptr);
    }
    object->AddComponent<BlockMovement>().Setup(static_cast<std::int32_t>(i), LeftTopPos());
    object->AddComponent<CarFocus>();
    object->SetName(std::to_string(i));
    object->SetTag(kBlockTag);
    gameObjs_[i] = MakeRef(*object);
  }

  if (GameManager::CurrentDifficulty == Difficulty::PRACTICE && !GameManager::IsDailyLevel &&
      !GameManager::IsSharedBoard() && GameManager::CurrentLevel < 3)
    StartHint();
}

const std::vector<Sprite>& GameController::ImagesOf(CarImages::Kind kind) const {
  switch (kind) {
    case CarImages::Kind::Obstacle:
      return Sprite1x;
    case CarImages::Kind::Car:
      return Sprite2x;
    case CarImages::Kind::Truck:
      return Sprite3x;
    case CarImages::Kind::UprightCar:
      return Sprite2xVertical;
    case CarImages::Kind::UprightTruck:
      return Sprite3xVertical;
  }
  throw std::logic_error("GameController: no image list of kind " +
                         std::to_string(static_cast<std::size_t>(kind)));
}

Vector3 GameController::GetBlockPosition(const Block& _block) const {
  const float cell = Cell();
  return {LeftTopPositon_.x + cell * static_cast<float>(_block.Column),
          LeftTopPositon_.y - cell * static_cast<float>(_block.Row), 0};
}

GameObject& GameController::InstantiateBlock(const std::optional<Sprite>& _Sprite,
                                             const Block& block, bool Changeobj,
                                             GameObject* ObjtoChange) {
  SpriteRenderer* renderer = nullptr;
  if (!Changeobj || ObjtoChange == nullptr) {
    ObjtoChange = &engine().CreateObject(_Sprite ? _Sprite->name : std::string("Block"));
    renderer = &ObjtoChange->AddComponent<SpriteRenderer>();
    renderer->SetSprite(_Sprite);
  } else {
    renderer = &ObjtoChange->GetOrAddComponent<SpriteRenderer>();
  }
  Transform& t = ObjtoChange->transform();
  t.SetLocalEulerAngles({0, 0, 0});
  const float length = static_cast<float>(block.Length);
  if (const auto& image = renderer->sprite(); image && image->width > 0 && image->height > 0) {
    const auto w = static_cast<float>(image->width), h = static_cast<float>(image->height);
    // Images are drawn upright at 100 pixels per unit: stretched to Length cells by one cell.
    if (block.IsHorizontal())
      t.SetLocalScale({BoxSize_ * length / w, BoxSize_ / h, 1});
    else
      t.SetLocalScale({BoxSize_ / w, BoxSize_ * length / h, 1});
    ObjtoChange->SetName(image->name);
  }
  t.SetPosition(GetBlockPosition(block));
  return *ObjtoChange;
}

BlockMovement* GameController::MovementOf(std::size_t index) const {
  GameObject* o = index < gameObjs_.size() ? gameObjs_[index].get() : nullptr;
  return o != nullptr ? o->GetComponent<BlockMovement>() : nullptr;
}

bool GameController::Lists(const BlockMovement& movement) const {
  return movement.thisblockId() >= 0 &&
         MovementOf(static_cast<std::size_t>(movement.thisblockId())) == &movement;
}

std::vector<blockdata> GameController::blockpositionList() const {
  std::vector<blockdata> list;
  const std::vector<BlockSlide>& slides = play_.Slides();
  for (std::size_t k = 0; k < boardNumbers_.size() && k < slides.size(); ++k) {
    Block before = GameBoard().BlockAt(slides[k].Index);
    (before.IsHorizontal() ? before.Column : before.Row) = slides[k].From;
    list.emplace_back(static_cast<std::int32_t>(slides[k].Index), before, Block{},
                      boardNumbers_[k]);
  }
  return list;
}

Block GameController::SlideBlock(std::size_t index, std::int32_t position) {
  keySlide_.reset();
  play_.Apply(index, position);
  return GameBoard().BlockAt(index);
}

Block GameController::SlideBlockByKey(std::size_t index, std::int32_t position) {
  const std::vector<BlockSlide>& slides = play_.Slides();
  if (keySlide_ == index && !slides.empty() && slides.back().Index == index &&
      boardNumbers_.size() == slides.size()) {
    // Take the landed slide back as an undo does, without moving the block's picture: the
    // glide to the new place starts from where it stands.
    const std::int32_t boardNo = TakeBackLatest()->second;
    if (HintMode_)
      TotalMove_ = boardNo;
    else if (TotalMove_ > 0)
      --TotalMove_;
    const Block& before = GameBoard().BlockAt(index);
    if ((before.IsHorizontal() ? before.Column : before.Row) == position) {
      keySlide_.reset();
      return before;  // back where the slide began: no slide at all
    }
  }
  play_.Apply(index, position);
  keySlide_ = index;
  return GameBoard().BlockAt(index);
}

void GameController::BlockLanded(std::size_t index) {
  // Every slide lands once; one of a level since rebuilt has nothing left to count.
  if (boardNumbers_.size() >= play_.Slides().size()) return;
  if (!HintMode_) ++TotalMove_;
  boardNumbers_.push_back(TotalMove_);
  BlockMovement* movement = MovementOf(index);
  if (play_.IsSolved()) {
    LevelClear();
  } else if (HintMode_ && movement != nullptr && movement->isthiscurrHintObj()) {
    if (hintTarget_ == GameBoard().BlockAt(index)) {
      movement->SetHintObject(false);
      ++TotalMove_;
    }
    SetHint();
  }
}

void GameController::FinishGlides(std::uint64_t through) {
  // The earliest release first; a landing ends its glide, so each pass lands one more.
  for (;;) {
    BlockMovement* first = nullptr;
    for (std::size_t i = 0; i < gameObjs_.size(); ++i)
      if (BlockMovement* m = MovementOf(i);
          m != nullptr && m->IsGliding() && m->ReleaseNumber() <= through &&
          (first == nullptr || m->ReleaseNumber() < first->ReleaseNumber()))
        first = m;
    if (first == nullptr) return;
    first->FinishGlide();
  }
}

void GameController::ButtonHome() {
  LevelNavigation::LoadHome();
}

void GameController::ButtonRestart() {
  StopAllRoutines();
  LevelNavigation::RestartLevel();
}

void GameController::ShowSolving(bool show) {
  if (GameObject* busy = Solvingobj.get()) busy->SetActive(show);
}

void GameController::ButtonHint() {
  // Kept with the records, saved with the next of their saves. Only the player's asks count:
  // the first practice levels open with a hint, and an undo past it asks again by itself.
  if (StartHint()) Progress::records().CountHint();
}

bool GameController::StartHint() {
  FinishGlides();
  if (HintMode_ || levelCompleted_ || !GameBoard().Blocks) return false;
  keySlide_.reset();  // the hint's steps start after the slides made so far
  ShowSolving(true);
  TotalMove_ = 1;
  hintHistoryStart_ = boardNumbers_.size();
  GetSolution();
  return true;
}

void GameController::GetSolution() {
  try {
    sln_ = play_.HintPlan();
  } catch (const std::invalid_argument& e) {
    // A board the game built itself is always sound; should it not be, the game goes on
    // without a hint.
    engine().log().Error(std::string("The hint solver refused the board: ") + e.what());
    sln_ = {};
  }
  if (!sln_.Moves || sln_.Moves->size() < 2) {
    // The solver has logged "No solution."; the game stays playable without a hint.
    ShowSolving(false);
    LeaveHintMode();
    return;
  }
  engine().log().Info("Solution has " + std::to_string(sln_.Moves->size() - 1) + " moves");
  OnSolutionFound(sln_);
}

void GameController::OnSolutionFound(const BoardSolution& solution) {
  sln_ = solution;
  ShowSolving(false);
  HintMode_ = true;
  SetHint();
}

void GameController::SetHint() {
  // Hint mode only lasts while there is a block to follow: otherwise every block but a missing
  // hinted one would refuse the pointer.
  const auto step = NextHintStep();
  if (!step) {
    LeaveHintMode();
    return;
  }
  SetHintObjArrows(step->second, GameBoard().BlockAt(step->first));
}

std::optional<std::pair<std::size_t, Block>> GameController::NextHintStep() const {
  if (!sln_.Moves || TotalMove_ < 0 || static_cast<std::size_t>(TotalMove_) >= sln_.Moves->size())
    return std::nullopt;
  const Board& target = (*sln_.Moves)[static_cast<std::size_t>(TotalMove_)];
  // One legal slide away, and of a block the pointer can move at all.
  const std::optional<BlockSlide> slide = play_.SlideTo(target);
  if (!slide) return std::nullopt;
  const BlockMovement* movement = MovementOf(slide->Index);
  if (movement == nullptr || !movement->IsMovable()) return std::nullopt;
  return std::pair{slide->Index, target.BlockAt(slide->Index)};
}

void GameController::SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock) {
  // The board and the block objects agree once no block glides, so the board finds the block.
  std::optional<std::size_t> hinted;
  for (std::size_t i = 0; i < GameBoard().BlockCount() && !hinted; ++i)
    if (GameBoard().BlockAt(i) == _oldBlock) hinted = i;
  if (!hinted) return;
  GameObject* object = gameObjs_[*hinted].get();
  if (object == nullptr) return;

  for (std::size_t i = 0; i < gameObjs_.size(); ++i)
    if (BlockMovement* m = MovementOf(i)) m->SetHintObject(i == *hinted);

  if (GameObject* ghost = hintObj_.get()) InstantiateBlock(std::nullopt, _newBlock, true, ghost);
  hintTarget_ = _newBlock;

  GameObject* arrow = HintArrow.get();
  if (arrow == nullptr) return;
  StopArrowPulse();
  Transform& a = arrow->transform();
  a.SetParent(nullptr);
  const Vector3 from = GetBlockPosition(_oldBlock);
  const Vector3 to = GetBlockPosition(_newBlock);
  ArrowDirection direction;
  if (_newBlock.IsHorizontal()) {
    direction = to.x > from.x ? ArrowDirection::Right : ArrowDirection::Left;
    a.SetLocalEulerAngles(direction == ArrowDirection::Right ? Vector3{0, 0, 0}
                                                             : Vector3{0, 0, 180});
  } else {
    direction = to.y > from.y ? ArrowDirection::Up : ArrowDirection::Down;
    a.SetLocalEulerAngles(direction == ArrowDirection::Up ? Vector3{0, 0, 90}
                                                          : Vector3{0, 180, 270});
  }
  a.SetLocalScale({1, 1, 1});
  auto* arrowRenderer = arrow->GetComponent<SpriteRenderer>();
  if (arrowRenderer != nullptr)
    if (const auto& image = HintArrowSprites[static_cast<std::size_t>(direction)])
      arrowRenderer->SetSprite(image);
  // Sprites hang from their top-left corner: offset by half the arrow to centre it.
  Vector2 centre{};
  if (const auto* r = object->GetComponent<SpriteRenderer>()) centre = r->bounds().Center();
  Vector2 half{};
  if (arrowRenderer != nullptr && arrowRenderer->sprite())
    half = {arrowRenderer->sprite()->WorldWidth() / 2, arrowRenderer->sprite()->WorldHeight() / 2};
  a.SetPosition({centre.x - half.x, centre.y + half.y, 0});
  // Under the block, so it travels along while the block is dragged.
  a.SetParent(&object->transform(), true);
}

void GameController::PulseHintArrow() {
  if (!HintMode_ || !hintTarget_) return;
  if (GameObject* arrow = HintArrow.get()) arrow->GetOrAddComponent<HintArrowPulse>().Begin();
}

void GameController::StopArrowPulse() {
  if (GameObject* arrow = HintArrow.get())
    if (auto* pulse = arrow->GetComponent<HintArrowPulse>()) pulse->Stop();
}

void GameController::ParkArrow() {
  StopArrowPulse();
  if (GameObject* arrow = HintArrow.get()) {
    arrow->transform().SetParent(&transform(), true);
    arrow->transform().SetPosition(kOutOfSight);
  }
}

void GameController::HideHint() {
  if (GameObject* ghost = hintObj_.get()) ghost->transform().SetPosition(kOutOfSight);
  hintTarget_.reset();
  ParkArrow();
}

void GameController::LeaveHintMode() {
  HintMode_ = false;
  for (std::size_t i = 0; i < gameObjs_.size(); ++i)
    if (BlockMovement* m = MovementOf(i)) m->SetHintObject(false);
  HideHint();
  TotalMove_ = PlayerMoves();
}

std::optional<std::pair<BlockSlide, std::int32_t>> GameController::TakeBackLatest() {
  if (boardNumbers_.empty()) return std::nullopt;
  const std::optional<BlockSlide> undone = play_.Undo();
  if (!undone) return std::nullopt;
  const std::int32_t boardNo = boardNumbers_.back();
  boardNumbers_.pop_back();
  return std::pair{*undone, boardNo};
}

void GameController::Undo() {
  FinishGlides();
  keySlide_.reset();
  if (boardNumbers_.empty() || levelCompleted_) return;
  // Every glide has landed, so the latest slide is the latest move.
  const auto taken = TakeBackLatest();
  if (!taken) return;
  const auto& [undone, boardNo] = *taken;
  if (GameObject* object =
          undone.Index < gameObjs_.size() ? gameObjs_[undone.Index].get() : nullptr)
    object->transform().SetPosition(GetBlockPosition(GameBoard().BlockAt(undone.Index)));

  if (HintMode_) {
    if (boardNumbers_.size() < hintHistoryStart_) {
      // This move was made before the hint was asked for: its entry holds a move count, not a
      // step of the solution, and the board has left that solution. Leave hint mode and ask
      // the solver again from the board as it now stands, so the ghost shows a real next move.
      LeaveHintMode();
      StartHint();
    } else {
      TotalMove_ = boardNo;
      SetHint();
    }
  } else if (TotalMove_ > 0) {
    --TotalMove_;
  }
}

void GameController::LevelClear() {
  if (levelCompleted_) return;  // the level completes once, however often the car arrives
  levelCompleted_ = true;
  const bool daily = GameManager::IsDailyLevel;
  const std::string difficulty = DifficultyName(GameManager::CurrentDifficulty);
  engine().log().Info("[Level Completed] -> " + difficulty + " -> " +
                      std::to_string(GameManager::CurrentLevel) + " -> " +
                      (daily ? "True" : "False"));

  Progress::Game& game = Progress::game();
  // A running count from storage may stand at the top already: it stays there.
  if (game.EndedLevels < std::numeric_limits<std::int32_t>::max()) game.EndedLevels += 1;
  // A shared board has no completion flag: its record (RecordSolve) is all it keeps.
  const bool shared = GameManager::IsSharedBoard();
  if (daily) {
    // The menu counts down to the next daily level from these two.
    game.DailyLevelCompleted = true;
    game.DailyLevelCompletedDay = engine().platform().Now().DayOfYear();
  } else if (!shared) {
    try {
      game.SetLevel(GameManager::CurrentDifficulty, GameManager::GetLevelFromDifficulty());
    } catch (const std::out_of_range& e) {
      engine().log().Warning("Level " + std::to_string(GameManager::CurrentLevel) +
                             " has no completion flag in " + difficulty + ": " + e.what());
    }
  }
  result_ = RecordSolve();
  // Rare, and the one save a player would mind losing to a power cut; the best goes with it.
  Progress::SaveNowDurably();

  const std::string number =
      std::to_string(daily ? GameManager::CurrentLevel : GameManager::GetLevelFromDifficulty());
  if (shared)
    Analytics::LogEvent("Level_Completed_SHARED", GameManager::SharedCode);
  else
    Analytics::LogEvent("Level_Completed_" + (daily ? std::string("DAILY") : difficulty), number);

  if (torva::HUD* hud = HUD.get())
    if (PanelLevelComplete* panel = hud->PanelLevelComplete.get()) panel->SetResult(*result_);
  // Nothing of the hint or the tutorial stays on the finished board behind the panel.
  HideHint();
  if (GameObject* tutorial = ObjAnimation.get()) tutorial->SetActive(false);
  DriveCarOut();
  StartRoutine(AfterLevelClear());
}

void GameController::DriveCarOut() {
  GameObject* car = gameObjs_.empty() ? nullptr : gameObjs_[0].get();
  if (car == nullptr) return;
  // Along the exit row until the car's tail has left the board and the camera's view.
  Vector3 to = car->transform().position();
  to.x = LeftTopPositon_.x + Cell() * static_cast<float>(Board::Width);
  if (const Camera* camera = engine().main_camera())
    to.x = std::max(to.x, camera->view_rect().Right());
  car->GetOrAddComponent<CarDriveOut>().Begin(to);
}

bool GameController::CarDrivingOut() const {
  const GameObject* car = gameObjs_.empty() ? nullptr : gameObjs_[0].get();
  const CarDriveOut* drive = car != nullptr ? car->GetComponent<CarDriveOut>() : nullptr;
  return drive != nullptr && drive->IsDriving();
}

LevelResult GameController::RecordSolve() {
  LevelResult result;
  result.moves = PlayerMoves();
  result.par = PerfectMoves();
  result.stars = StarRating(result.moves, result.par);
  LevelRecords& records = Progress::records();
  if (GameManager::IsSharedBoard()) {
    const LevelRecords::Outcome outcome =
        records.RecordShared(GameManager::SharedCode, result.moves, result.stars);
    result.earlierBest = outcome.earlierMoves;
    result.newBest = outcome.newBest;
    return result;
  }
  const bool daily = GameManager::IsDailyLevel;
  std::vector<LevelBest>* bests =
      daily ? &records.Daily_Levels : records.Bests(GameManager::CurrentDifficulty);
  if (bests == nullptr) return result;
  const std::int32_t level =
      daily ? GameManager::CurrentLevel : GameManager::GetLevelFromDifficulty();
  // A daily level is known by its place in the list, which comes round again: its date says
  // which day it was played.
  std::optional<std::string> date;
  if (daily) {
    date = DailyDateText(engine().platform().Now());
    records.RecordDailyDay(*date);
  }
  const LevelRecords::Outcome outcome =
      LevelRecords::Record(*bests, level, result.moves, result.stars, std::move(date));
  result.earlierBest = outcome.earlierMoves;
  result.newBest = outcome.newBest;
  return result;
}

Routine GameController::AfterLevelClear() {
  // The panel comes in once the car is out, and again two seconds on.
  co_await WaitUntil{[this] { return !CarDrivingOut(); }};
  if (torva::HUD* hud = HUD.get()) hud->ShowLevelComplete(true);
  co_await WaitSeconds{2};
  if (torva::HUD* hud = HUD.get()) hud->ShowLevelComplete(true);
}

void GameController::SetNewLevel(std::int32_t /*LevelNo*/) {
  StopAllRoutines();
  ParkArrow();
  HintMode_ = false;
  hintTarget_.reset();
  levelCompleted_ = false;
  result_.reset();
  if (!LoadCurrentLevel()) return;
  TotalMove_ = 0;
  SetPuzzle(GameBoard());
}

}  // namespace torva
