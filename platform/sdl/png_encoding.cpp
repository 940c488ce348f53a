// SDL_image's PNG writer into memory, through a stream of our own.
#include "platform/sdl/png_encoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <new>
#include <stdexcept>

namespace torva {
namespace {

struct Sink {
  std::string bytes;
  bool failed = false;  // an append ran out of memory; the encoder may not say so itself
};

Sink& SinkOf(SDL_RWops* stream) {
  return *static_cast<Sink*>(stream->hidden.unknown.data1);
}

// The stream's callbacks are called from C: nothing may be thrown through them.
size_t Append(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  Sink& sink = SinkOf(stream);
  try {
    sink.bytes.append(static_cast<const char*>(data), size * count);
  } catch (const std::bad_alloc&) {
    sink.failed = true;
    return 0;
  }
  return count;
}

Sint64 Size(SDL_RWops* stream) {
  return static_cast<Sint64>(SinkOf(stream).bytes.size());
}

// The bytes are written in order: the position can be told, and set only to where it is.
Sint64 Seek(SDL_RWops* stream, Sint64 offset, int whence) {
  const Sint64 end = Size(stream);
  const Sint64 to = whence == RW_SEEK_SET ? offset : end + offset;
  if (to != end) return SDL_SetError("the PNG stream cannot seek");
  return end;
}

size_t Read(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}

int Close(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

std::string EncodePng(SDL_Surface& surface) {
  Sink sink;
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr)
    throw std::runtime_error(std::string("cannot encode the picture: ") + SDL_GetError());
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = Size;
  stream->seek = Seek;
  stream->read = Read;
  stream->write = Append;
  stream->close = Close;
  stream->hidden.unknown.data1 = &sink;
  // freedst = 1: the stream is freed on every way out.
  if (IMG_SavePNG_RW(&surface, stream, 1) != 0)
    throw std::runtime_error(std::string("cannot encode the picture: ") + IMG_GetError());
  if (sink.failed) throw std::bad_alloc();
  return std::move(sink.bytes);
}

}  // namespace torva
