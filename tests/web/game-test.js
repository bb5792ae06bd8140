// The web build on a phone, played by the phone's rules: a new player plays the tutorial with
// real touches (the game's bot only chooses where, printing each touch for this driver to send),
// the page is reloaded and the records show the tutorial finished and 40-1 painted, its Share
// button downloads the replay and the picture, a pinch on the world map zooms it, a tap on the
// empty "My pictures" card opens the browser's file chooser and the PNG chosen there becomes level
// 900-1 (the pack's map then offers the chooser again, a file dropped on the canvas reaches the
// game too, and the card counts the picture after a reload), and the pack list, the world map
// and a level are written to build/web-screens. Prints what it measured: the
// compressed download, the first frame, the frame times of the run, the memory.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { Phone, serve, runSteps, expect, ROOT, PHONE } = require('./phone');

const NEW_PLAYER = '--log-level info --autoplay new-player --autoplay-touches print --ads instant';
const TUTORIAL_SECONDS = 120;

function address(url, flags) {
  return url + '#' + encodeURIComponent(flags);
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function mib(bytes) {
  return (bytes / 1048576).toFixed(1) + ' MiB';
}

// Screenshots of the screens the run passes through, a moment after each is shown, when the
// bot's finger is up.
function screenshotOnState(phone, state, name, delayMs) {
  phone.waitForLine(new RegExp(`state ${state} at frame`), TUTORIAL_SECONDS * 1000)
    .then(() => phone.pause(delayMs))
    .then(() => phone.screenshotWhenLifted(name))
    .catch(() => {});
}

// The stored records as --print-records prints them ("NAME: JSON").
async function printedRecords(phone) {
  const since = phone.lines.length;
  await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--print-records'));
  await phone.waitForLine(/^TutorialRecord: /, 30000, since);
  await phone.waitForLine(/^UserMapRecord: /, 30000, since);
  const records = {};
  for (const line of phone.lines.slice(since)) {
    const match = /^(\w+): (\{.*\})$/.exec(line);
    if (match)
      records[match[1]] = JSON.parse(match[2]);
  }
  return records;
}

// The interface of frame `frame` as --layout-report wrote it into the page's file system, once
// the game has got that far.
async function layoutAt(phone, frame, timeoutMs = 60000) {
  const file = `/tmp/layout-${frame}.json`;
  for (let waited = 0; waited < timeoutMs; waited += 250) {
    const text = await phone.page.evaluate((f) => {
      try { return Module.FS.readFile(f, { encoding: 'utf8' }); } catch (error) { return null; }
    }, file);
    if (text)
      return JSON.parse(text);
    await phone.pause(250);
  }
  throw new Error(`no layout of frame ${frame} within ${timeoutMs} ms`);
}

function layoutFlags(frames) {
  return frames.map((frame) => `--layout-report ${frame}:/tmp/layout-${frame}.json`).join(' ');
}

// The widgets of the last card of the pack list (the one after every shipped pack, My pictures)
// by the name of their part, each with its box and text.
function lastCard(layout) {
  const card = '/BigLvItem/BigLvItemClick';
  let parts = {};
  for (const widget of layout.widgets) {
    if (widget.path.endsWith(card))
      parts = { '': widget };
    else if (widget.path.includes(card + '/'))
      parts[widget.path.slice(widget.path.lastIndexOf(card + '/') + card.length + 1)] = widget;
  }
  return parts;
}

function expectMyPictures(card) {
  const name = card.NameText && card.NameText.text;
  expect(name === 'My Pictures', 'the last card on screen is ' + JSON.stringify(name) + ', not My Pictures');
}

function widgetEndingWith(layout, suffix) {
  return layout.widgets.find((widget) => widget.path.endsWith(suffix));
}

// A real tap in the middle of a widget's visible box (screen pixels).
function tapWidget(phone, widget) {
  const [x, y, w, h] = widget.box;
  return phone.tap((x + w / 2) / PHONE.deviceScaleFactor, (y + h / 2) / PHONE.deviceScaleFactor);
}

async function main() {
  const web = process.env.ISO_WEB_DIR || path.join(ROOT, 'build', 'web');
  expect(fs.existsSync(path.join(web, 'isopaint.wasm')), `no web build in ${web}: run scripts/web/build.sh`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'isopaint-game-'));
  const server = await serve(web);
  const phone = await Phone.open(profile);
  const measured = {};
  let downloaded = 0;
  await phone.cdp.send('Network.enable');
  phone.cdp.on('Network.loadingFinished', (event) => { downloaded += event.encodedDataLength; });
  phone.relayBotTouches();
  let passed = false;
  try {
    passed = await runSteps('game', [
      ['a new player plays the tutorial by touch', async () => {
        screenshotOnState(phone, 'Game', 'level', 2500);
        await phone.goto(address(server.url, NEW_PLAYER));
        await phone.waitForLine(/autoplay: new player finished the tutorial/, TUTORIAL_SECONDS * 1000);
        expect(phone.sent.down > 3 && phone.sent.move > 0, 'taps and drags sent: ' + JSON.stringify(phone.sent));
        expect(phone.lines.some((line) => /web: a touch screen, played as on a phone/.test(line)),
          'the page on a phone plays by the phone\'s rules');
        const stats = await phone.page.evaluate(() => window.isopaint);
        measured.firstFrameMs = stats.firstFrameMs;
        measured.frames = stats.frameMs.length;
        measured.medianFrameMs = percentile(stats.frameMs, 0.5);
        measured.worstFrameMs = Math.max(...stats.frameMs);
        const gaps = stats.frameAt.slice(1).map((at, i) => at - stats.frameAt[i]);
        measured.medianGapMs = percentile(gaps, 0.5);
        measured.worstGapMs = Math.max(...gaps);
        measured.memory = await phone.memory();
        measured.downloaded = downloaded;
        // The quit hooks save the records, as closing the tab would.
        await phone.waitForLine(/application quit/, 30000);
      }],
      ['after a reload the records show the tutorial finished and 40-1 painted', async () => {
        const records = await printedRecords(phone);
        const tutorial = records.TutorialRecord || {};
        expect(tutorial.isTutorialFinished === true, 'TutorialRecord: ' + JSON.stringify(tutorial));
        const level = ((records.UserMapRecord || {}).m_MapRecord || {})['40-1'] || {};
        expect(level.isFinish === true, 'UserMapRecord 40-1: ' + JSON.stringify(level));
      }],
      ['the Share button of the painted picture downloads its replay and its picture', async () => {
        const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'isopaint-downloads-'));
        try {
          await phone.cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
          const since = phone.lines.length;
          await phone.page.evaluate((hash) => { location.hash = hash; },
            encodeURIComponent('--log-level info --level 40-1 --tap 200:ShareBtn'));
          await phone.waitForLine(/shared 40-1: isopaint-40-1\.gif .* and isopaint-40-1\.png/, 30000, since);
          const gif = path.join(downloads, 'isopaint-40-1.gif');
          const png = path.join(downloads, 'isopaint-40-1.png');
          for (let waited = 0; waited < 10000 && !(fs.existsSync(gif) && fs.existsSync(png)); waited += 250)
            await phone.pause(250);
          expect(fs.existsSync(gif) && fs.existsSync(png), 'downloaded: ' + fs.readdirSync(downloads).join(', '));
          expect(fs.readFileSync(gif).subarray(0, 6).toString() === 'GIF89a', 'the GIF download is a GIF');
          expect(fs.readFileSync(png).subarray(1, 4).toString() === 'PNG', 'the PNG download is a PNG');
          await phone.pause(500);
          await phone.screenshot('shared');
        } finally {
          fs.rmSync(downloads, { recursive: true, force: true });
        }
      }],
      ['a returning player starts on the pack list', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--log-level info'));
        await phone.waitForLine(/state MapUI at frame/, 30000, since);
        await phone.pause(1500);
        await phone.screenshot('pack-list');
      }],
      ['a pinch on the world map zooms it', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; }, encodeURIComponent('--log-level info --pack 40'));
        const shown = await phone.waitForLine(/^(\[info\] )?pack 40 on the world map .* scale ([\d.]+)/, 30000, since);
        await phone.pause(1000);
        await phone.screenshot('world-map');
        await phone.pinch([195, 460], 60, 240, 16, 30);
        const moved = await phone.waitForLine(/map moved, pack 40 .* scale ([\d.]+)/, 10000, since);
        const before = Number(/scale ([\d.]+)/.exec(shown)[1]);
        const after = Number(/scale ([\d.]+)/.exec(moved)[1]);
        expect(after > before * 1.2, `the map's scale went from ${before} to ${after}`);
        await phone.pause(500);
        await phone.screenshot('world-map-zoomed');
      }],
      ['a tap on the empty My pictures card opens the file chooser, and the PNG chosen becomes 900-1', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; },
          encodeURIComponent('--log-level info ' + layoutFlags([600, 900, 1200])));
        await phone.waitForLine(/state MapUI at frame/, 30000, since);
        await phone.pause(1000);
        for (let i = 0; i < 4; ++i)
          await phone.drag([300, 700], [300, 150]);
        const card = lastCard(await layoutAt(phone, 600));
        expectMyPictures(card);
        const invite = 'Tap here to add a picture of your own to paint';
        expect(card.EmptyHint && card.EmptyHint.text === invite, 'the empty card says ' +
          JSON.stringify(card.EmptyHint && card.EmptyHint.text));
        await phone.screenshot('mypictures-empty');
        const [chooser] = await Promise.all([phone.page.waitForFileChooser({ timeout: 10000 }),
          tapWidget(phone, card[''])]);
        expect(!chooser.isMultiple(), 'the chooser takes one picture');
        await chooser.accept([path.join(ROOT, 'tests', 'web', 'fixture', 'garden.png')]);
        await phone.waitForLine(/picture dropped: \/tmp\/picked-1\/garden\.png/, 10000, since);
        const popUp = await layoutAt(phone, 900);
        const colours = widgetEndingWith(popUp, 'Panel_Import/Picture/Desc');
        expect(colours && /3/.test(colours.text), 'the pop-up counts the colours: ' + JSON.stringify(colours));
        await phone.screenshot('mypictures-chosen');
        await tapWidget(phone, widgetEndingWith(popUp, 'Panel_Import/Picture/Add'));
        await phone.waitForLine(/My pictures: added level 900-1 \(3 colours\)/, 10000, since);
      }],
      ['the pack\'s map offers the chooser again and a file dropped on the canvas reaches the game', async () => {
        const since = phone.lines.length;
        const map = await layoutAt(phone, 1200);
        const add = widgetEndingWith(map, 'TitleRoot/AddPicture');
        expect(add && add.button, 'the map of My pictures has its add button');
        await phone.screenshot('mypictures-map');
        const [chooser] = await Promise.all([phone.page.waitForFileChooser({ timeout: 10000 }), tapWidget(phone, add)]);
        await chooser.cancel();
        const png = fs.readFileSync(path.join(ROOT, 'tests', 'web', 'fixture', 'garden.png')).toString('base64');
        await phone.page.evaluate((bytes) => {
          const data = new DataTransfer();
          data.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], 'dropped.png',
            { type: 'image/png' }));
          document.getElementById('canvas').dispatchEvent(
            new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
        }, png);
        await phone.waitForLine(/picture dropped: \/tmp\/picked-\d+\/dropped\.png/, 10000, since);
      }],
      ['after a reload the My pictures card counts its picture', async () => {
        const since = phone.lines.length;
        await phone.page.evaluate((hash) => { location.hash = hash; },
          encodeURIComponent('--log-level info ' + layoutFlags([300])));
        await phone.waitForLine(/state MapUI at frame/, 30000, since);
        const card = lastCard(await layoutAt(phone, 300));
        expectMyPictures(card);
        expect(card.StarCount && card.StarCount.text === '0/1', 'the card counts ' +
          JSON.stringify(card.StarCount && card.StarCount.text));
        expect(!card.EmptyHint, 'the card no longer invites a picture');
      }],
    ]);
  } finally {
    await phone.close();
    server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (measured.firstFrameMs !== undefined) {
    console.log(`game: download ${mib(measured.downloaded)} compressed`);
    console.log(`game: first frame ${measured.firstFrameMs.toFixed(0)} ms after the page started loading`);
    console.log(`game: frame time over ${measured.frames} frames: median ${measured.medianFrameMs.toFixed(2)} ms,` +
      ` worst ${measured.worstFrameMs.toFixed(1)} ms of the game's work; from one frame to the next` +
      ` median ${measured.medianGapMs.toFixed(1)} ms, worst ${measured.worstGapMs.toFixed(1)} ms`);
    const memory = measured.memory;
    console.log(`game: memory ${mib(memory.wasm)} WebAssembly, ${mib(memory.js)} JavaScript heap,` +
      ` renderer process ${mib(memory.renderer)} resident`);
  }
  process.exit(passed ? 0 : 1);
}

main().catch((error) => {
  console.log('game: FAIL ' + error.stack);
  process.exit(1);
});
