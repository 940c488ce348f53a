# The music as the game plays it on the desktop and on the page: an MP3, which SDL2_mixer (with
# mpg123) and every browser's Web Audio decode, encoded at build time from the generated WAV by
# encode_music.py with LAME at the art guide's loudness. The WAV stays the source.
set(TORVA_MUSIC "Orvalen - Borealis")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TORVA_LAME lame)
if(NOT TORVA_LAME)
  message(FATAL_ERROR "No lame, the music's encoder: install it with scripts/setup")
endif()

# A target that writes the music to `output`.
function(torva_encode_music target output)
  set(wav "${TORVA_RESOURCES_DIR}/Sounds/${TORVA_MUSIC}.wav")
  set(script "${PROJECT_SOURCE_DIR}/tools/sounds/encode_music.py")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND "${Python3_EXECUTABLE}" "${script}" "${wav}" "${output}" --lame "${TORVA_LAME}"
    DEPENDS "${wav}" "${script}"
    COMMENT "The music as an MP3"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${output}")
endfunction()
