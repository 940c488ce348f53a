"""The game's colours in one place: the art script draws with them and the palette check tests them."""

# The cars: the player's crimson and the colour-blind-safe Okabe-Ito hues. Each sprite also has
# its own shape cue (see make_art.py), so colour is never the only difference.
CRIMSON = "#C8102E"
ORANGE = "#E69F00"
SKY_BLUE = "#56B4E9"
BLUISH_GREEN = "#009E73"
YELLOW = "#F0E442"
BLUE = "#0072B2"
VERMILLION = "#D55E00"
REDDISH_PURPLE = "#CC79A7"

# Every colour a moving block can have; the check keeps each pair apart under each simulation.
CAR_COLOURS = {
    "crimson": CRIMSON,
    "orange": ORANGE,
    "sky blue": SKY_BLUE,
    "bluish green": BLUISH_GREEN,
    "yellow": YELLOW,
    "blue": BLUE,
    "vermillion": VERMILLION,
    "reddish purple": REDDISH_PURPLE,
}

# The board and what lies on it.
BOARD_FRAME = "#1B222C"
BOARD_CELL = "#354150"
BOARD_GAP = "#29323E"
EXIT = "#FFFFFF"
STONE = "#8C8C8C"
STONE_DARK = "#5E5E5E"

# The screens' backdrop, in light greys for the scenes to tint: the asphalt, the kerbs and the seam
# beside them, the bay lines (its lightest colour) and the oil stains.
BACKDROP_ASPHALT = "#A3A3A3"
BACKDROP_KERB = "#ADADAD"
BACKDROP_SEAM = "#959595"
BACKDROP_LINE = "#BDBDBD"
BACKDROP_STAIN = "#999999"

# Text and the faces it sits on. Button sprites are near-white faces that the scenes tint, so a
# caption sits on the tint colour; these are the tints the scenes pass to their buttons.
WHITE = "#FFFFFF"
BLACK = "#000000"
# A suggested clear colour for the screens (today they clear to black), and the rate-us window
# (kWindow in the rate-us scene; the menu's difficulty counts sit on the same slate).
SCREEN_BACKGROUND = "#1E2A38"
RATE_WINDOW = "#29334C"

# (what, text colour, background colour): each must reach 4.5 : 1.
TEXT_PAIRS = [
    ("caption on HUD and menu buttons (1, 0.8, 0.3)", BLACK, "#FFCC4D"),
    ("caption on NEXT, RATE and YES buttons (0.4, 0.9, 0.45)", BLACK, "#66E673"),
    ("caption on light buttons (0.95, 0.95, 0.95)", BLACK, "#F2F2F2"),
    ("level number on level buttons (sky blue)", BLACK, "#56B4E9"),
    ("level number on a perfect level's button (yellow)", BLACK, YELLOW),
    ("labels on the screen background", WHITE, SCREEN_BACKGROUND),
    ("labels on a black screen", WHITE, BLACK),
    ("labels in the rate-us window and the counts beside the difficulty buttons", WHITE, RATE_WINDOW),
    ("level-complete title on the dimmed board (black 75 %)", WHITE, "#0E1216"),
    ("NEW BEST on the dimmed board", YELLOW, "#0E1216"),
]

# (what, icon colour, background colour): each must reach 3 : 1. The stars and the crown draw a
# white halo under a dark line, so one of the two always stands against what lies beneath.
ICON_PAIRS = [
    ("filled star on the dimmed board", YELLOW, "#0E1216"),
    ("star halo on the dimmed board", WHITE, "#0E1216"),
    ("star line on a sky blue level button", "#1A1A1A", SKY_BLUE),
    ("star halo on a black screen, under the level buttons", WHITE, BLACK),
    ("star line on the filled star", "#1A1A1A", YELLOW),
    ("star halo on the slate of the difficulty counts", WHITE, "#29334D"),
    ("crown on a perfect level's yellow face", "#1A1A1A", YELLOW),
]
