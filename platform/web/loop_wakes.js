// Wakes for the game's loop (platform/web/browser_loop.cpp). While the picture is still, the
// loop stops asking for animation frames and rests: until the next timed change, or until the
// player does something. Any input the page gets wakes it at once, to the next display frame;
// the timer wakes it as soon as the change is due.
Module.starpawWakes = (function () {
  var wakes = {
    resting: false,
    timer: null,
    // Called by the loop after pausing itself: wake after `ms` milliseconds, or only on an input
    // when `ms` is negative.
    rest: function (ms) {
      wakes.resting = true;
      if (ms >= 0) wakes.timer = setTimeout(function () { wakes.wake(false); }, ms);
      if (padStamps()) pollPads(padStamps());
    },
    wake: function (byInput) {
      if (!wakes.resting) return;
      wakes.resting = false;
      clearTimeout(wakes.timer);
      wakes.timer = null;
      Module._sp_web_wake(byInput ? 1 : 0);
    },
  };
  function onInput() { wakes.wake(true); }

  // Gamepads send no events for their buttons and sticks: while the loop rests with a pad
  // connected, each display frame looks whether any pad's state changed.
  function padStamps() {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var stamps = '';
    for (var k = 0; k < pads.length; ++k) if (pads[k]) stamps += pads[k].timestamp + ' ';
    return stamps;
  }
  function pollPads(before) {
    requestAnimationFrame(function () {
      if (!wakes.resting) return;
      if (padStamps() !== before) onInput();
      else pollPads(before);
    });
  }

  var options = { capture: true, passive: true };
  ['keydown', 'keyup', 'pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'mousedown',
   'mousemove', 'mouseup', 'wheel', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
   'focus', 'blur', 'resize', 'gamepadconnected', 'gamepaddisconnected'].forEach(function (type) {
    window.addEventListener(type, onInput, options);
  });
  ['visibilitychange', 'fullscreenchange'].forEach(function (type) {
    document.addEventListener(type, onInput, options);
  });
  return wakes;
})();
