// Drives a page in headless Chromium shaped like a phone (390 x 844 CSS pixels at a device scale
// of 3, touch, mobile), with real touch input through the DevTools Protocol, the console kept,
// and screenshots written to build/web-screens. Used by the browser tests in this folder.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const SCREENS = path.join(ROOT, 'build', 'web-screens');
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const USER_AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/120.0 Mobile Safari/537.36';

// Serves DIR with the project's own server on a free port; resolves to { url, stop }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3', [path.join(ROOT, 'scripts', 'web', 'serve.py'), dir, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /at (http:\/\/\S+)/.exec(text);
      if (match)
        resolve({ url: match[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the server ended with code ' + code)));
  });
}

class Phone {
  static async open(profileDir) {
    const browser = await puppeteer.launch({
      executablePath: process.env.ISO_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      userDataDir: profileDir,
      args: ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
        '--autoplay-policy=no-user-gesture-required', '--disable-dev-shm-usage'],
    });
    const page = await browser.newPage();
    await page.setUserAgent(USER_AGENT);
    await page.setViewport(PHONE);
    const phone = new Phone(browser, page, await page.createCDPSession());
    page.on('console', (message) => phone.onLine(message.text()));
    page.on('pageerror', (error) => phone.onLine('page error: ' + error.message));
    return phone;
  }

  constructor(browser, page, cdp) {
    this.browser = browser;
    this.page = page;
    this.cdp = cdp;
    this.lines = [];
    this.waiters = [];
    this.echo = !!process.env.ISO_WEB_ECHO;
  }

  onLine(line) {
    this.lines.push(line);
    if (this.echo)
      console.log('  | ' + line);
    if (this.relay)
      this.relay(line);
    this.waiters = this.waiters.filter((waiter) => !waiter(line));
  }

  // Resolves with the first console line (from `since` on) that matches.
  waitForLine(pattern, timeoutMs = 30000, since = 0) {
    const old = this.lines.slice(since).find((line) => pattern.test(line));
    if (old !== undefined)
      return Promise.resolve(old);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no console line like ${pattern} within ${timeoutMs} ms`)),
        timeoutMs);
      this.waiters.push((line) => {
        if (!pattern.test(line))
          return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  async goto(url) {
    this.lines = [];
    await this.page.goto(url, { waitUntil: 'load' });
  }

  async reload() {
    this.lines = [];
    await this.page.reload({ waitUntil: 'load' });
  }

  // Touch points are CSS pixels, as the protocol takes them.
  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  async tap(x, y) {
    await this.touch('touchStart', [[x, y]]);
    await this.pause(50);
    await this.touch('touchEnd', []);
  }

  async drag(from, to, steps = 12, stepMs = 16) {
    await this.touch('touchStart', [from]);
    for (let i = 1; i <= steps; ++i)
      await this.pause(stepMs).then(() => this.touch('touchMove', [lerp(from, to, i / steps)]));
    await this.touch('touchEnd', []);
  }

  // Two fingers move apart (scale > 1) or together around a centre, as a pinch does.
  async pinch(centre, startGap, endGap, steps = 12, stepMs = 16) {
    const fingers = (gap) => [[centre[0] - gap / 2, centre[1]], [centre[0] + gap / 2, centre[1]]];
    await this.touch('touchStart', fingers(startGap));
    for (let i = 1; i <= steps; ++i)
      await this.pause(stepMs).then(() => this.touch('touchMove', fingers(startGap + (endGap - startGap) * i / steps)));
    await this.touch('touchEnd', []);
  }

  // Sends every "bot touch down|move|up|cancel X Y" line the game prints (device pixels, origin
  // top-left) back as a real touch, in the order printed. Counts what it sent in `sent`.
  relayBotTouches() {
    const ratio = PHONE.deviceScaleFactor;
    const types = { down: 'touchStart', move: 'touchMove', up: 'touchEnd', cancel: 'touchCancel' };
    let fingerDown = false;
    this.sent = { down: 0, move: 0, up: 0, cancel: 0 };
    this.lifted = [];
    this.relayQueue = Promise.resolve();
    this.relay = (line) => {
      const match = /^bot touch (down|move|up|cancel) ([\d.]+) ([\d.]+)$/.exec(line);
      if (!match)
        return;
      const [kind, x, y] = [match[1], Number(match[2]) / ratio, Number(match[3]) / ratio];
      ++this.sent[kind];
      fingerDown = kind === 'down' || kind === 'move';
      this.afterTouches(() => this.touch(types[kind], fingerDown ? [[x, y]] : []));
      if (!fingerDown)
        this.lifted.splice(0).forEach((job) => this.afterTouches(job));
    };
    this.fingerDown = () => fingerDown;
  }

  // Runs `job` after the touches sent so far, in order with them.
  afterTouches(job) {
    this.relayQueue = this.relayQueue.then(job).catch((error) => this.onLine('relay: ' + error));
    return this.relayQueue;
  }

  // A screenshot while the bot's finger is lifted: a capture cancels the touches on the screen.
  screenshotWhenLifted(name) {
    return new Promise((resolve) => {
      const job = () => this.screenshot(name).then(resolve);
      if (this.fingerDown())
        this.lifted.push(job);
      else
        this.afterTouches(job);
    });
  }

  // What the page holds in memory: the game's WebAssembly memory, the page's JavaScript heap,
  // and the resident size of the page's renderer process (all in bytes).
  async memory() {
    const inPage = await this.page.evaluate(() => ({
      wasm: window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0,
      js: performance.memory ? performance.memory.usedJSHeapSize : 0,
    }));
    return { ...inPage, renderer: rendererResidentBytes(this.browser.process().pid) };
  }

  pause(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  async screenshot(name) {
    fs.mkdirSync(SCREENS, { recursive: true });
    const file = path.join(SCREENS, name + '.png');
    // Within the viewport: a capture beyond it resizes the page for a moment, which the game sees.
    await this.page.screenshot({ path: file, captureBeyondViewport: false });
    return file;
  }

  async close() {
    await this.browser.close();
  }
}

// The largest resident size among the browser's renderer processes (the page's own one).
function rendererResidentBytes(browserPid) {
  let largest = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes('--type=renderer') || !descendsFrom(Number(pid), browserPid))
        continue;
      const rss = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      largest = Math.max(largest, rss ? Number(rss[1]) * 1024 : 0);
    } catch (error) {
      // The process ended while it was read.
    }
  }
  return largest;
}

function descendsFrom(pid, ancestor) {
  for (let at = pid; at > 1;) {
    if (at === ancestor)
      return true;
    const stat = fs.readFileSync(`/proc/${at}/stat`, 'utf8');
    at = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
  }
  return false;
}

function lerp(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
}

// Runs the steps of one scenario in order, each reported with its time, and stops at the first
// that fails (the later ones build on it). Resolves to whether all passed.
async function runSteps(title, steps) {
  for (const [name, step] of steps) {
    const begin = Date.now();
    try {
      await step();
      console.log(`${title}: ok   ${name} (${Date.now() - begin} ms)`);
    } catch (error) {
      console.log(`${title}: FAIL ${name}: ${error.message}`);
      return false;
    }
  }
  return true;
}

function expect(condition, message) {
  if (!condition)
    throw new Error(message);
}

module.exports = { Phone, serve, runSteps, expect, ROOT, SCREENS, PHONE };
