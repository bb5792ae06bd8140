// Starts the game on the page: its flags come from the address after '#', its log goes to the
// console, the canvas covers the page in device pixels, and a service worker keeps a copy of
// every file so that a second visit works offline. The page's own measurements (when the first
// frame was drawn, how long each frame took) are kept in window.isopaint for the browser test.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const stats = { started: performance.now(), firstFrameMs: null, frameMs: [], frameAt: [], exitCode: null };
  window.isopaint = stats;

  // "#--log-level info --autoplay new-player" gives the program those four arguments; a part in
  // double quotes stays one argument.
  function flagsFromAddress() {
    const text = decodeURIComponent(location.hash.replace(/^#/, ''));
    const args = [];
    const pattern = /"([^"]*)"|(\S+)/g;
    let match;
    while ((match = pattern.exec(text)) !== null)
      args.push(match[1] !== undefined ? match[1] : match[2]);
    return args;
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio);
    const height = Math.round(canvas.clientHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  // Each animation frame the game's loop runs in is timed. The game asks for its next frame once
  // it has drawn one, so its first request after the program started marks its first frame.
  function timeFrames() {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = function (callback) {
      if (stats.running && stats.firstFrameMs === null) {
        stats.firstFrameMs = performance.now();
        status.hidden = true;
      }
      return request(function (now) {
        const begin = performance.now();
        callback(now);
        if (stats.running && stats.frameMs.length < 100000) {
          stats.frameMs.push(performance.now() - begin);
          stats.frameAt.push(begin);
        }
      });
    };
  }

  function keepGesturesForTheGame() {
    const stop = (event) => event.preventDefault();
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop, { passive: false });
    document.addEventListener('dblclick', stop, { passive: false });
    canvas.addEventListener('contextmenu', stop);
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !location.protocol.startsWith('http'))
      return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('page: no offline copy: ' + error));
  }

  function load(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.body.appendChild(script);
    });
  }

  window.Module = {
    canvas: canvas,
    arguments: flagsFromAddress(),
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRuntimeInitialized: () => { stats.running = true; },
    onExit: (code) => {
      stats.exitCode = code;
      console.log('page: the game ended with code ' + code);
    },
    onAbort: (reason) => {
      status.hidden = false;
      status.textContent = 'The game stopped: ' + reason;
    },
  };

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  // New flags mean a new run of the program.
  window.addEventListener('hashchange', () => location.reload());
  keepGesturesForTheGame();
  timeFrames();
  registerWorker();
  load('isopaint.js').catch((error) => {
    status.textContent = String(error.message);
    console.error('page: ' + error.message);
  });
})();
