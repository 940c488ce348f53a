// The browser's local storage, for the web store's suite under node: strings by key, with a
// quota about as large as a browser gives one site, and a set over it refused as a browser
// refuses it (QuotaExceededError).
globalThis.localStorage = (function() {
  var quota = 5 * 1024 * 1024;  // characters of keys and values
  var items = new Map();
  var used = 0;
  return {
    get length() { return items.size; },
    key: function(i) {
      var keys = Array.from(items.keys());
      return i < keys.length ? keys[i] : null;
    },
    getItem: function(k) {
      k = String(k);
      return items.has(k) ? items.get(k) : null;
    },
    setItem: function(k, v) {
      k = String(k);
      v = String(v);
      var now = items.has(k) ? k.length + items.get(k).length : 0;
      if (used - now + k.length + v.length > quota)
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      used += k.length + v.length - now;
      items.set(k, v);
    },
    removeItem: function(k) {
      k = String(k);
      if (!items.has(k)) return;
      used -= k.length + items.get(k).length;
      items.delete(k);
    },
    clear: function() {
      items.clear();
      used = 0;
    },
  };
})();
