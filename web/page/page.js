// The page around the game: loading messages, the sound's start on the first gesture, the time
// to the first frame, the offline cache, and what to show when the game ends or fails. Touches
// reach the game as SDL finger events, which it treats as the pointer.
'use strict';

(function () {
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');

  function show(text) {
    message.textContent = text;
    message.hidden = !text;
  }

  // Browsers keep new audio suspended until the user does something. Emscripten's OpenAL
  // makes its AudioContext at start-up; every context made is kept, to resume at the first
  // tap, click or key.
  var contexts = [];
  var NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    var TrackedAudioContext = class extends NativeAudioContext {
      constructor(options) {
        super(options);
        contexts.push(this);
      }
    };
    window.AudioContext = TrackedAudioContext;
    window.webkitAudioContext = TrackedAudioContext;
  }
  var gestures = ['pointerup', 'touchend', 'click', 'keydown'];
  function startAudio() {
    var waiting = false;
    contexts.forEach(function (ctx) {
      if (ctx.state === 'suspended') {
        waiting = true;
        ctx.resume();
      }
    });
    if (!waiting && contexts.length) {
      gestures.forEach(function (type) { window.removeEventListener(type, startAudio, true); });
    }
  }
  gestures.forEach(function (type) { window.addEventListener(type, startAudio, true); });

  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The service worker keeps every file of the page, so that the game loads and plays offline
  // after one visit. Pages opened from a file (no secure origin) go without it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(function (e) {
      console.warn('warning: no offline play: ' + e);
    });
  }

  window.Module = {
    canvas: canvas,
    audioContexts: contexts,
    setStatus: function (text) {
      // Emscripten reports the download as "Downloading data... (done/total)".
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      // No-break spaces: the figure never wraps away from its words.
      if (m) show('Loading…\u00a0' + Math.floor((100 * m[1]) / m[2]) + '\u00a0%');
    },
    onFirstFrame: function () {
      // Milliseconds from the start of the page's navigation.
      Module.firstFrameMs = performance.now();
      show('');
      console.log('first-frame ' + Module.firstFrameMs.toFixed(0) + ' ms');
      canvas.focus();
    },
    onQuit: function () {
      // A page cannot close its tab: offer to start again instead.
      canvas.style.filter = 'brightness(0.3)';
      show('Starpaw has closed. Tap to play again.');
      message.addEventListener('click', function () { location.reload(); });
      canvas.addEventListener('click', function () { location.reload(); });
    },
    printErr: function (text) {
      console.warn(text);
      if (/^error: /.test(text)) show(text);
    },
    onAbort: function (what) {
      show('Starpaw stopped: ' + what);
    },
  };
})();
