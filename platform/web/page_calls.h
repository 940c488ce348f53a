// The page's functions (torva_web.js) that the web backend calls.
#pragma once

#include <cstddef>

extern "C" {
void torva_web_setup();
int torva_web_ready();
char* torva_web_language();  // malloc'd
void torva_web_open_url(const char* url);

// The board code of the page's address ("#b=CODE") not yet taken, once: at the start and after
// each change of the address's hash. Malloc'd; null when there is none.
char* torva_web_take_board_code();

// 1 when the bytes were handed to the browser as a download named `name`; 0 when refused.
int torva_web_offer_file(const char* name, const char* bytes, std::size_t size);
// 1 when the file chooser was opened; its choice is kept for torva_web_take_chosen_file.
int torva_web_choose_file();
// 1 with the chosen file's bytes (malloc'd) and their count, once; 0 while none was chosen;
// -1 when memory for them ran out (the choice is dropped).
int torva_web_take_chosen_file(char** bytes, std::size_t* size);
// 1 when the text was handed to the page's clipboard (which may still refuse it later); 0 when
// the page has no clipboard to write to.
int torva_web_copy_to_clipboard(const char* text);

// Keys and values cross as UTF-8 bytes with their count, so a NUL is a byte like any other.
// 1 with the value's bytes (malloc'd) and their count; 0 when the key is not stored; -1 when
// memory for the value ran out.
int torva_web_store_get(const char* key, std::size_t key_size, char** value,
                        std::size_t* value_size);
// 1 when stored; 0 when the browser refused it; -1 when the key or value is not UTF-8 text.
int torva_web_store_set(const char* key, std::size_t key_size, const char* value,
                        std::size_t value_size);
void torva_web_store_delete(const char* key, std::size_t key_size);
void torva_web_store_clear();

void torva_web_audio_play(int player, const char* file, float volume, int loop);
void torva_web_audio_one_shot(const char* file, float volume);
void torva_web_audio_volume(int player, float volume);
void torva_web_audio_stop(int player);
// Starts fetching a sound file of the page folder, which plays once it has arrived.
void torva_web_audio_fetch(const char* file);

// 1 once after the canvas was sized anew, which cleared it; else 0.
int torva_web_canvas_cleared();
void torva_web_paint_begin(int* size);  // the canvas's width and height in pixels
void torva_web_paint_clip(int on, float x, float y, float w, float h);
int torva_web_paint_sprite(const char* name, float x, float y, float w, float h, int r, int g,
                           int b, int a);
void torva_web_paint_rect(float x, float y, float w, float h, int r, int g, int b, int a);
void torva_web_paint_text(const char* text, int size, int wrap, float x, float y, float w, float h,
                          int r, int g, int b, int a);
void torva_web_paint_end();
}
