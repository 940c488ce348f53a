// The page's functions (torva_web.js) that the web backend calls.
#pragma once

extern "C" {
void torva_web_setup();
int torva_web_ready();
char* torva_web_language();  // malloc'd
void torva_web_open_url(const char* url);

char* torva_web_store_get(const char* key);  // malloc'd, or null when the key is not stored
int torva_web_store_set(const char* key, const char* value);  // 0 when the browser refused it
void torva_web_store_delete(const char* key);
void torva_web_store_clear();

void torva_web_audio_play(int player, const char* file, float volume, int loop);
void torva_web_audio_one_shot(const char* file, float volume);
void torva_web_audio_volume(int player, float volume);
void torva_web_audio_stop(int player);

void torva_web_paint_begin(int* size);  // the canvas's width and height in pixels
void torva_web_paint_clip(int on, float x, float y, float w, float h);
int torva_web_paint_sprite(const char* name, float x, float y, float w, float h, int r, int g,
                           int b, int a);
void torva_web_paint_rect(float x, float y, float w, float h, int r, int g, int b, int a);
void torva_web_paint_text(const char* text, int size, int wrap, float x, float y, float w, float h,
                          int r, int g, int b, int a);
void torva_web_paint_end();
}
