// The page's start: the loading screen's bar follows the downloads of the game's files, a failed
// one says so with a retry, and the game takes the screen at its first frame; once the game runs,
// the service worker keeps its files for play offline.
(function() {
  'use strict';
  var screen = document.getElementById('loading');
  var bar = document.getElementById('loading-bar');
  var failure = document.getElementById('loading-failed');
  var sizes = {};   // file -> its size in bytes, from the build's list
  var loaded = {};  // file -> bytes read so far
  var failed = false;

  function show() {
    var total = 0, done = 0;
    Object.keys(loaded).forEach(function(name) {
      var size = sizes[name] || 0;
      total += size;
      done += Math.min(loaded[name], size);
    });
    bar.style.width = (total > 0 ? 100 * done / total : 0) + '%';
  }

  function fail(what) {
    if (failed) return;
    failed = true;
    console.warn('error: ' + what);
    failure.hidden = false;
  }

  // A file's bytes, counted into the bar as they arrive.
  function download(name) {
    loaded[name] = 0;
    return fetch(name).then(function(response) {
      if (!response.ok) throw new Error(name + ': ' + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], length = 0;
      var next = function() {
        return reader.read().then(function(step) {
          if (step.done) return;
          chunks.push(step.value);
          length += step.value.length;
          loaded[name] = length;
          show();
          return next();
        });
      };
      return next().then(function() {
        var bytes = new Uint8Array(length), at = 0;
        chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
        return bytes.buffer;
      });
    }).then(function(buffer) {
      loaded[name] = buffer.byteLength;
      show();
      return buffer;
    }, function(e) {
      fail(name + ' could not be downloaded (' + e.message + ')');
      throw e;
    });
  }

  function startGame() {
    loaded['torva.js'] = 0;
    // A page without the list (a build folder made by hand) shows the bar at its end points only.
    fetch('page_files.json').then(function(r) { return r.json(); }).then(function(list) {
      Object.keys(list.files).forEach(function(name) { sizes[name] = list.files[name].size; });
      show();
    }, function() {});
    Promise.all([download('torva.wasm'), download('torva.data')]).then(function(files) {
      // The runtime takes the bytes already here instead of fetching them again.
      Module.wasmBinary = files[0];
      Module.getPreloadedPackage = function(name) {
        return /(^|\/)torva\.data$/.test(name) ? files[1] : null;
      };
      Module.onAbort = function(what) { fail('the game could not start (' + what + ')'); };
      var script = document.createElement('script');
      script.src = 'torva.js';
      script.onload = function() {
        loaded['torva.js'] = sizes['torva.js'] || 0;
        show();
      };
      script.onerror = function() { fail('torva.js could not be downloaded'); };
      document.body.appendChild(script);
      whenPainted();
    }, function() {});
  }

  function whenPainted() {
    if (failed) return;
    if (typeof Module.torvaWebPaints === 'function' && Module.torvaWebPaints() > 0) {
      screen.hidden = true;
      keepOffline();
      return;
    }
    requestAnimationFrame(whenPainted);
  }

  // After the game's own downloads, so the worker's copy does not slow the first start.
  function keepOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service_worker.js', {scope: './'}).catch(function(e) {
      console.warn('warning: the game cannot be kept for play offline (' + e.message + ')');
    });
  }

  document.getElementById('loading-retry').addEventListener('click', function() {
    location.reload();
  });
  startGame();
})();
