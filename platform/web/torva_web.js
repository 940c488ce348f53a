// The page's side of the web backend: canvas drawing, local storage, Web Audio, input and links.
mergeInto(LibraryManager.library, {
  $torvaWeb: {
    canvas: null,
    g: null,
    images: {},   // sprite name -> ImageBitmap, or null while loading or when unreadable
    tinted: {},   // sprite name and colour -> canvas
    sized: {},    // sprite name, drawn size and colour -> {canvas, bytes, used}
    sizedBytes: 0,
    painted: 0,   // paints begun, to tell which sized sprites were used last
    lines: {},    // text, size and wrap width -> wrapped lines
    ready: false,
    audio: null,  // the AudioContext, made on the first touch, click or key
    lateClip: 0.25,  // seconds after which a clip still decoding is not worth hearing
    buffers: {},  // file -> Promise of an AudioBuffer
    fetched: {},  // file of the page folder -> Promise of its bytes
    players: {},  // player id -> {gain, source, loop, asked, released}
    waiting: {},  // looping players asked to play before sound could start
    storePrefix: 'torva/',
    cleared: false,  // the canvas was sized anew since the game last asked
    paints: 0,       // frames painted, for the page's tests (Module.torvaWebPaints())
    utf8: null,   // the decoder of the store's keys and values
    chosen: null,   // the bytes of the file the player chose, until the game takes them
    boardCode: null,  // the board code of the address ("#b=CODE"), until the game takes it

    // Every sprite of the game and the font, loaded before the first scene is built.
    prepare: function() {
      var folder = '/resources/Sprites';
      var names = FS.readdir(folder).filter(function(n) { return /\.png$/.test(n); });
      var loads = names.map(function(file) {
        var bytes = FS.readFile(folder + '/' + file);
        var name = file.slice(0, -4);
        return createImageBitmap(new Blob([bytes], {type: 'image/png'})).then(
            function(bitmap) { torvaWeb.images[name] = bitmap; },
            function() { console.warn('warning: image ' + file + ' could not be read'); });
      });
      var font = new FontFace('TorvaText', 'url(DejaVuSans-Bold.ttf)');
      loads.push(font.load().then(function(f) { document.fonts.add(f); },
          function() { console.warn('warning: DejaVuSans-Bold.ttf could not be loaded; texts use the page font'); }));
      Promise.all(loads).then(function() { torvaWeb.ready = true; });
    },

    colour: function(r, g, b, a) {
      return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')';
    },

    // The sprite multiplied by a colour, as the desktop's colour modulation draws it.
    tint: function(name, image, r, g, b) {
      var key = name + '|' + r + ',' + g + ',' + b;
      var c = torvaWeb.tinted[key];
      if (c) return c;
      if (Object.keys(torvaWeb.tinted).length > 256) torvaWeb.tinted = {};
      c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      var x = c.getContext('2d');
      x.drawImage(image, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      x.fillRect(0, 0, c.width, c.height);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(image, 0, 0);
      torvaWeb.tinted[key] = c;
      return c;
    },

    // The sprite scaled once, smoothly, to the size it is drawn at and tinted, so a frame copies
    // it pixel for pixel; the least recently drawn go past 64 MB, and all of them on a resize.
    atSize: function(name, image, w, h, r, g, b) {
      var key = name + '|' + w + 'x' + h + '|' + r + ',' + g + ',' + b;
      var kept = torvaWeb.sized[key];
      if (kept) {
        kept.used = torvaWeb.painted;
        return kept.canvas;
      }
      var c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      var x = c.getContext('2d');
      x.imageSmoothingEnabled = true;
      x.imageSmoothingQuality = 'high';
      x.drawImage(image, 0, 0, w, h);
      if (r !== 255 || g !== 255 || b !== 255) {
        x.globalCompositeOperation = 'multiply';
        x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        x.fillRect(0, 0, w, h);
        x.globalCompositeOperation = 'destination-in';
        x.drawImage(image, 0, 0, w, h);
      }
      var bytes = w * h * 4;
      torvaWeb.sized[key] = {canvas: c, bytes: bytes, used: torvaWeb.painted};
      torvaWeb.sizedBytes += bytes;
      if (torvaWeb.sizedBytes > 64 * 1024 * 1024) {
        var keys = Object.keys(torvaWeb.sized).sort(function(p, q) {
          return torvaWeb.sized[p].used - torvaWeb.sized[q].used;
        });
        for (var i = 0; i < keys.length && torvaWeb.sizedBytes > 64 * 1024 * 1024; ++i) {
          if (torvaWeb.sized[keys[i]].used === torvaWeb.painted) break;
          torvaWeb.sizedBytes -= torvaWeb.sized[keys[i]].bytes;
          delete torvaWeb.sized[keys[i]];
        }
      }
      return c;
    },

    // Lines of a text broken at spaces to fit the width (0: only at its own line breaks).
    wrap: function(text, size, width) {
      var key = size + '|' + width + '|' + text;
      var cached = torvaWeb.lines[key];
      if (cached) return cached;
      // Texts that change every frame (a timer) must not grow the cache without end.
      if (Object.keys(torvaWeb.lines).length > 512) torvaWeb.lines = {};
      var g = torvaWeb.g;
      var out = [];
      text.split('\n').forEach(function(paragraph) {
        if (width <= 0) { out.push(paragraph); return; }
        var line = '';
        paragraph.split(' ').forEach(function(word) {
          var next = line === '' ? word : line + ' ' + word;
          if (line !== '' && g.measureText(next).width > width) {
            out.push(line);
            line = word;
          } else {
            line = next;
          }
        });
        out.push(line);
      });
      torvaWeb.lines[key] = out;
      return out;
    },

    // Decoded once per file; the bytes come from the page's packed data (a path from '/') or
    // are a file of the page folder, fetched (the music: it would hold back the first screen).
    buffer: function(file) {
      if (!torvaWeb.buffers[file]) {
        var decode = function(bytes) {
          var b = torvaWeb.audio.decodeAudioData(bytes);
          b.catch(function() {
            console.warn('warning: sound ' + file + ' could not be decoded; it plays silently');
          });
          return b;
        };
        if (file.charAt(0) === '/') {
          var bytes = FS.readFile(file);
          torvaWeb.buffers[file] = decode(bytes.buffer.slice(
              bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
        } else {
          // A fetch that failed is tried again when the sound is next asked for.
          torvaWeb.buffers[file] = torvaWeb.fetchSound(file).then(decode, function(e) {
            delete torvaWeb.buffers[file];
            throw e;
          });
        }
      }
      return torvaWeb.buffers[file];
    },

    // A file of the page folder, fetched once (the browser caches it) and kept until decoded.
    fetchSound: function(file) {
      if (!torvaWeb.fetched[file]) {
        var bytes = fetch(file).then(function(r) {
          if (!r.ok) throw new Error('HTTP status ' + r.status);
          return r.arrayBuffer();
        });
        torvaWeb.fetched[file] = bytes;
        bytes.catch(function(e) {
          if (torvaWeb.fetched[file] === bytes) delete torvaWeb.fetched[file];
          console.warn('warning: sound ' + file + ' could not be fetched (' + e.message +
                       '); it plays silently');
        });
      }
      return torvaWeb.fetched[file];
    },

    start: function(id, file, volume, loop) {
      var a = torvaWeb.audio;
      var gain = a.createGain();
      gain.gain.value = volume;
      gain.connect(a.destination);
      var player = {gain: gain, source: null, loop: loop, asked: a.currentTime, released: false};
      torvaWeb.players[id] = player;
      torvaWeb.buffer(file).then(function(b) {
        if (player.released && (loop || a.currentTime - player.asked > torvaWeb.lateClip)) {
          gain.disconnect();  // stopped meanwhile, or a clip that would come too late
          return;
        }
        var s = a.createBufferSource();
        s.buffer = b;
        s.loop = loop;
        s.connect(gain);
        s.onended = function() { gain.disconnect(); };
        s.start();
        player.source = s;
      }, function() {});
    },

    // The game's clock ends a short clip at its length, but the page decodes clips on its own
    // time: a clip that does not loop is let finish rather than cut or lost; music stops at once.
    stop: function(id) {
      delete torvaWeb.waiting[id];
      var p = torvaWeb.players[id];
      if (!p) return;
      delete torvaWeb.players[id];
      p.released = true;
      if (p.loop) {
        if (p.source) p.source.stop();
        p.gain.disconnect();
      }
    },

    unlock: function() {
      if (torvaWeb.audio) {
        if (torvaWeb.audio.state === 'suspended' && !document.hidden) torvaWeb.audio.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      torvaWeb.audio = new Context();
      // The short clips are decoded first: a button's click lasts a fifth of a second, and its
      // player is let go when that time is up, so a click queued behind the long music's
      // decoding would never sound.
      var folder = '/resources/Sounds';
      var size = function(n) { return FS.stat(folder + '/' + n).size; };
      FS.readdir(folder).filter(function(n) { return /\.(wav|ogg|opus)$/.test(n); })
          .sort(function(a, b) { return size(a) - size(b); })
          .forEach(function(n) { torvaWeb.buffer(folder + '/' + n); });
      var waiting = torvaWeb.waiting;
      torvaWeb.waiting = {};
      Object.keys(waiting).forEach(function(id) {
        var w = waiting[id];
        torvaWeb.start(id, w.file, w.volume, true);
      });
    },

    // A client point to the engine's screen pixels: the canvas is the 1080 x 1920 screen, origin
    // at its bottom-left corner.
    toScreen: function(e) {
      var r = torvaWeb.canvas.getBoundingClientRect();
      return [(e.clientX - r.left) / r.width * 1080, (1 - (e.clientY - r.top) / r.height) * 1920];
    },

    // The canvas as large as the window allows at the game's 9:16 shape, sharp on dense screens.
    fit: function() {
      var c = torvaWeb.canvas;
      var w = window.innerWidth, h = window.innerHeight;
      var cssH = Math.min(h, w * 16 / 9), cssW = cssH * 9 / 16;
      c.style.width = cssW + 'px';
      c.style.height = cssH + 'px';
      var ratio = window.devicePixelRatio || 1;
      var pixelsH = Math.max(16, Math.min(3840, Math.round(cssH * ratio)));
      c.height = pixelsH;
      c.width = Math.round(pixelsH * 9 / 16);
      torvaWeb.g = c.getContext('2d');
      torvaWeb.sized = {};
      torvaWeb.sizedBytes = 0;
      torvaWeb.cleared = true;
    },
  },

  torva_web_setup__deps: ['$torvaWeb'],
  torva_web_setup: function() {
    var c = document.getElementById('canvas');
    torvaWeb.canvas = c;
    Module.torvaWebPaints = function() { return torvaWeb.paints; };
    torvaWeb.fit();
    window.addEventListener('resize', torvaWeb.fit);
    // A shared board's link: the game opens the code once its menu is up. Only the code's own
    // alphabet is passed on, at most a few dozen characters: the game checks the rest.
    var hashCode = function() {
      var m = /^#b=([A-Za-z0-9_-]{0,64})$/.exec(location.hash);
      if (m) torvaWeb.boardCode = m[1];
      else if (/^#b=/.test(location.hash)) torvaWeb.boardCode = '?';
    };
    hashCode();
    window.addEventListener('hashchange', hashCode);
    var primary = null;  // the finger that moves the pointer
    var touches = {};
    var mouseHeld = false;
    var send = function(kind, e, held, count) {
      var p = torvaWeb.toScreen(e);
      Module._torva_web_pointer(kind, p[0], p[1], held ? 1 : 0, count);
    };
    var count = function() { return Object.keys(touches).length; };
    c.addEventListener('pointerdown', function(e) {
      torvaWeb.unlock();
      if (e.pointerType === 'mouse') {
        if (e.button !== 0) return;
        mouseHeld = true;
        send(1, e, true, 1);
      } else {
        touches[e.pointerId] = true;
        if (primary === null) primary = e.pointerId;
        if (primary === e.pointerId) send(1, e, true, count());
        else Module._torva_web_touches(count());
      }
      c.setPointerCapture(e.pointerId);
      e.preventDefault();
    });
    c.addEventListener('pointermove', function(e) {
      if (e.pointerType === 'mouse') send(0, e, mouseHeld, mouseHeld ? 1 : 0);
      else if (primary === e.pointerId) send(0, e, true, count());
    });
    var up = function(e) {
      if (e.pointerType === 'mouse') {
        if (e.button !== 0 || !mouseHeld) return;
        mouseHeld = false;
        send(2, e, false, 0);
        return;
      }
      delete touches[e.pointerId];
      if (primary === e.pointerId) {
        primary = null;
        send(2, e, false, count());
      } else {
        Module._torva_web_touches(count());
      }
    };
    c.addEventListener('pointerup', up);
    c.addEventListener('pointercancel', up);
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // The game's keys by the numbers of engine/key.h; the browser does nothing of its own with
    // them (no scrolling the page, no moving its focus off the canvas).
    var keys = {End: 10, Escape: 11, Tab: 12, ArrowLeft: 14, ArrowRight: 15, ArrowUp: 16,
                ArrowDown: 17, Enter: 18, ' ': 19, PageUp: 20, PageDown: 21, Home: 22};
    window.addEventListener('keydown', function(e) {
      torvaWeb.unlock();
      if (e.ctrlKey || e.altKey || e.metaKey) return;  // the browser's own shortcuts
      var key = e.key === 'Tab' && e.shiftKey ? 13 :
                keys.hasOwnProperty(e.key) ? keys[e.key] :
                /^[0-9]$/.test(e.key) ? e.key.charCodeAt(0) - 48 : -1;
      if (key < 0) return;
      e.preventDefault();
      if (!e.repeat) Module._torva_web_key(key);
    });
    // A wheel or touchpad over the game scrolls the game, not the page: in the engine's screen
    // pixels, positive down the page as the browser counts it.
    c.addEventListener('wheel', function(e) {
      e.preventDefault();
      var r = torvaWeb.canvas.getBoundingClientRect();
      var css = e.deltaMode === 1 ? e.deltaY * 40 : e.deltaMode === 2 ? e.deltaY * r.height :
                e.deltaY;
      if (r.height > 0) Module._torva_web_scroll(css / r.height * 1920);
    }, {passive: false});
    // The browser's back button is the phone's Back: the page keeps one entry of its own to
    // step back from.
    history.pushState({torva: true}, '');
    window.addEventListener('popstate', function() {
      Module._torva_web_key(11);
      history.pushState({torva: true}, '');
    });
    document.addEventListener('visibilitychange', function() {
      Module._torva_web_paused(document.hidden ? 1 : 0);
      if (torvaWeb.audio) {
        if (document.hidden) torvaWeb.audio.suspend();
        else torvaWeb.audio.resume();
      }
    });
    torvaWeb.prepare();
  },

  torva_web_take_board_code__deps: ['$torvaWeb'],
  torva_web_take_board_code: function() {
    var code = torvaWeb.boardCode;
    torvaWeb.boardCode = null;
    return code === null ? 0 : allocateUTF8(code);
  },

  torva_web_ready__deps: ['$torvaWeb'],
  torva_web_ready: function() { return torvaWeb.ready ? 1 : 0; },

  torva_web_language: function() {
    return allocateUTF8(navigator.language || '');
  },

  torva_web_open_url: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // The browser keeps strings: a key or value is its UTF-8 bytes decoded, and read back as
  // the same bytes. Bytes that are not UTF-8 would come back changed, so they are refused.
  $torvaText: function(bytes, size) {
    if (!torvaWeb.utf8) torvaWeb.utf8 = new TextDecoder('utf-8', {fatal: true});
    try {
      return torvaWeb.utf8.decode(HEAPU8.subarray(bytes, bytes + (size >>> 0)));
    } catch (e) {
      return null;
    }
  },
  $torvaText__deps: ['$torvaWeb'],

  // The progress file as a download: a link to the bytes, clicked, then let go.
  torva_web_offer_file: function(name, bytes, size) {
    try {
      var blob = new Blob([HEAPU8.slice(bytes, bytes + (size >>> 0))], {type: 'application/json'});
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = UTF8ToString(name);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  // The page's clipboard: written in the background, which needs a secure page (https: or
  // 127.0.0.1); a refusal there is only logged.
  torva_web_copy_to_clipboard: function(text) {
    try {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
      navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn('The clipboard refused the text: ' + e);
      });
      return 1;
    } catch (e) {
      return 0;
    }
  },
  // The browser's file chooser; the file read is kept until the game takes it.
  torva_web_choose_file__deps: ['$torvaWeb'],
  torva_web_choose_file: function() {
    try {
      var input = document.createElement('input');
      input.type = 'file';
      input.accept = '.json,application/json';
      input.addEventListener('change', function() {
        var file = input.files && input.files[0];
        if (!file) return;
        file.arrayBuffer().then(function(b) { torvaWeb.chosen = new Uint8Array(b); },
            function() { console.warn('warning: the chosen file could not be read'); });
      });
      input.click();
      return 1;
    } catch (e) {
      return 0;
    }
  },
  torva_web_take_chosen_file__deps: ['$torvaWeb', 'malloc'],
  torva_web_take_chosen_file: function(bytes, size) {
    var chosen = torvaWeb.chosen;
    if (chosen === null) return 0;
    torvaWeb.chosen = null;
    var p = _malloc(chosen.length || 1);
    if (!p) return -1;
    HEAPU8.set(chosen, p);
    HEAPU32[bytes >> 2] = p;
    HEAPU32[size >> 2] = chosen.length;
    return 1;
  },

  torva_web_store_get__deps: ['$torvaText', 'malloc'],
  torva_web_store_get: function(key, keySize, value, valueSize) {
    var k = torvaText(key, keySize), v = null;
    if (k === null) return 0;  // never stored: a set of it is refused
    try { v = localStorage.getItem('torva/' + k); } catch (e) {}
    if (v === null) return 0;
    var bytes = new TextEncoder().encode(v);
    var p = _malloc(bytes.length || 1);
    if (!p) return -1;
    HEAPU8.set(bytes, p);
    HEAPU32[value >> 2] = p;
    HEAPU32[valueSize >> 2] = bytes.length;
    return 1;
  },
  torva_web_store_set__deps: ['$torvaText'],
  torva_web_store_set: function(key, keySize, value, valueSize) {
    var k = torvaText(key, keySize), v = torvaText(value, valueSize);
    if (k === null || v === null) return -1;
    try {
      localStorage.setItem('torva/' + k, v);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  torva_web_store_delete__deps: ['$torvaText'],
  torva_web_store_delete: function(key, keySize) {
    var k = torvaText(key, keySize);
    if (k === null) return;
    try { localStorage.removeItem('torva/' + k); } catch (e) {}
  },
  // Only the game's own keys: other pages of the same site keep theirs.
  torva_web_store_clear: function() {
    try {
      var s = localStorage, mine = [];
      for (var i = 0; i < s.length; ++i)
        if (s.key(i).indexOf('torva/') === 0) mine.push(s.key(i));
      mine.forEach(function(k) { s.removeItem(k); });
    } catch (e) {}
  },

  torva_web_audio_play__deps: ['$torvaWeb'],
  torva_web_audio_play: function(id, file, volume, loop) {
    torvaWeb.stop(id);
    var f = UTF8ToString(file);
    if (!torvaWeb.audio) {
      // Browsers start sound only after a touch; music then begins where the player is.
      if (loop) torvaWeb.waiting[id] = {file: f, volume: volume};
      return;
    }
    torvaWeb.start(id, f, volume, !!loop);
  },
  torva_web_audio_fetch__deps: ['$torvaWeb'],
  torva_web_audio_fetch: function(file) {
    torvaWeb.fetchSound(UTF8ToString(file));
  },

  torva_web_audio_one_shot__deps: ['$torvaWeb'],
  torva_web_audio_one_shot: function(file, volume) {
    var a = torvaWeb.audio;
    if (!a || volume <= 0) return;
    torvaWeb.buffer(UTF8ToString(file)).then(function(b) {
      var gain = a.createGain();
      gain.gain.value = volume;
      gain.connect(a.destination);
      var s = a.createBufferSource();
      s.buffer = b;
      s.connect(gain);
      s.start();
    }, function() {});
  },
  torva_web_audio_volume__deps: ['$torvaWeb'],
  torva_web_audio_volume: function(id, volume) {
    if (torvaWeb.waiting[id]) torvaWeb.waiting[id].volume = volume;
    var p = torvaWeb.players[id];
    if (p) p.gain.gain.value = volume;
  },
  torva_web_audio_stop__deps: ['$torvaWeb'],
  torva_web_audio_stop: function(id) { torvaWeb.stop(id); },

  torva_web_canvas_cleared__deps: ['$torvaWeb'],
  torva_web_canvas_cleared: function() {
    var cleared = torvaWeb.cleared;
    torvaWeb.cleared = false;
    return cleared ? 1 : 0;
  },

  torva_web_paint_begin__deps: ['$torvaWeb'],
  torva_web_paint_begin: function(size) {
    var c = torvaWeb.canvas, g = torvaWeb.g;
    torvaWeb.paints += 1;
    torvaWeb.painted += 1;
    HEAP32[size >> 2] = c.width;
    HEAP32[(size >> 2) + 1] = c.height;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    g.fillStyle = '#000';
    g.fillRect(0, 0, c.width, c.height);
    g.save();
  },
  torva_web_paint_clip__deps: ['$torvaWeb'],
  torva_web_paint_clip: function(on, x, y, w, h) {
    var g = torvaWeb.g;
    g.restore();
    g.save();
    if (on) {
      g.beginPath();
      g.rect(x, y, w, h);
      g.clip();
    }
  },
  // A sprite tinted by its colour; false when it has no image, so a rectangle stands in.
  torva_web_paint_sprite__deps: ['$torvaWeb'],
  torva_web_paint_sprite: function(name, x, y, w, h, r, g, b, a) {
    var n = UTF8ToString(name);
    var image = torvaWeb.images[n];
    if (!image) return 0;
    var c = torvaWeb.g;
    c.globalAlpha = a / 255;
    if (w < 1 || h < 1) return 1;
    // Whole pixels come in; a size past any screen's is scaled at each frame instead of kept.
    if (w <= 4096 && h <= 4096) {
      c.drawImage(torvaWeb.atSize(n, image, w, h, r, g, b), x, y);
      return 1;
    }
    var source = r === 255 && g === 255 && b === 255 ? image : torvaWeb.tint(n, image, r, g, b);
    c.drawImage(source, x, y, w, h);
    return 1;
  },
  torva_web_paint_rect__deps: ['$torvaWeb'],
  torva_web_paint_rect: function(x, y, w, h, r, g, b, a) {
    var c = torvaWeb.g;
    c.globalAlpha = 1;
    c.fillStyle = torvaWeb.colour(r, g, b, a);
    c.fillRect(x, y, w, h);
  },
  // Text centred in its box, line under line, at the font's own line spacing.
  torva_web_paint_text__deps: ['$torvaWeb'],
  torva_web_paint_text: function(text, size, wrap, x, y, w, h, r, g, b, a) {
    var c = torvaWeb.g;
    c.globalAlpha = 1;
    c.font = size + 'px TorvaText, sans-serif';
    c.fillStyle = torvaWeb.colour(r, g, b, a);
    c.textAlign = 'center';
    c.textBaseline = 'alphabetic';
    var lines = torvaWeb.wrap(UTF8ToString(text), size, wrap);
    // DejaVu Sans Bold (as the regular face): ascent 0.928 and line skip 1.164 of the size.
    var skip = Math.round(size * 1.164);
    var top = y + (h - skip * lines.length) / 2;
    for (var i = 0; i < lines.length; ++i)
      c.fillText(lines[i], x + w / 2, top + i * skip + Math.round(size * 0.928));
  },
  torva_web_paint_end__deps: ['$torvaWeb'],
  torva_web_paint_end: function() {
    torvaWeb.g.restore();
  },
});
