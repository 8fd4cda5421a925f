// The browser game in a real browser: headless Chromium (software WebGL through SwiftShader)
// driven by puppeteer-core against the local server. It sends real touch, mouse and key
// events and reads the game's own trace, which the page prints to the console
// (--trace /dev/stdout), and the frames the page counts.
//
//   node web/test.cjs URL CHROMIUM     (tools/web.sh --test runs it; NODE_PATH finds puppeteer-core)
//
// Prints one line a check, the figures measured, and a closing "N passed, M failed"; exits 1
// on any failure.
'use strict';
const puppeteer = require('puppeteer-core');

const [baseUrl, chromium] = process.argv.slice(2);
if (!baseUrl || !chromium) {
  console.error('usage: node web/test.cjs URL CHROMIUM');
  process.exit(2);
}
const gameUrl = baseUrl + '?arg=--trace&arg=/dev/stdout';
const kOverallSeconds = 240;
const kMinFps = 30;
// The title's play button, as fractions of the window (the game fills a 16:9 window).
const kPlay = { x: 0.5, y: 0.6 };

let passed = 0;
let failed = 0;
const figures = [];
function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One page of the game with what it printed.
class GamePage {
  constructor(page) {
    this.page = page;
    this.trace = [];  // the game's trace events, in order
    this.errors = [];  // page errors and failed requests
    page.on('console', (m) => {
      const text = m.text();
      if (text.startsWith('{') && text.includes('"ev"')) {
        try {
          this.trace.push(JSON.parse(text));
        } catch (e) {
          this.errors.push('a trace line that is not JSON: ' + text);
        }
      }
    });
    page.on('pageerror', (e) => this.errors.push('page error: ' + e.message));
    page.on('requestfailed', (r) => this.errors.push('request failed: ' + r.url()));
    page.on('response', (r) => {
      if (r.status() >= 400) this.errors.push(`HTTP ${r.status()}: ${r.url()}`);
    });
  }
  scenes() { return this.trace.filter((e) => e.ev === 'scene').map((e) => e.name); }
  lastScene() { const s = this.scenes(); return s.length ? s[s.length - 1] : null; }
  async waitForScene(name, seconds) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      if (this.lastScene() === name) return true;
      await sleep(50);
    }
    return false;
  }
  game() { return this.page.evaluate(() => ({ ...window.rtGame })); }
  async fps(seconds) {
    const a = await this.page.evaluate(() => [rtGame.frames, performance.now()]);
    await sleep(seconds * 1000);
    const b = await this.page.evaluate(() => [rtGame.frames, performance.now()]);
    return ((b[0] - a[0]) * 1000) / (b[1] - a[1]);
  }
  async point(f) {
    const size = await this.page.evaluate(() => [innerWidth, innerHeight]);
    return { x: Math.round(f.x * size[0]), y: Math.round(f.y * size[1]) };
  }
  // A finger on the screen for a moment, as a child taps.
  async tap(f) {
    const p = await this.point(f);
    await this.page.touchscreen.touchStart(p.x, p.y);
    await sleep(120);
    await this.page.touchscreen.touchEnd();
  }
  async click(f) {
    const p = await this.point(f);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    await sleep(120);
    await this.page.mouse.up();
  }
  async key(k) {
    await this.page.keyboard.down(k);
    await sleep(120);
    await this.page.keyboard.up(k);
  }
}

// Headless Chromium plays sound without a tap, as other browsers do not: the page gets
// their policy, where a sound context starts suspended and resumes only once the page has
// had a tap, a click or a key. (A gesture is counted from the input events themselves:
// puppeteer's evaluate() counts as one for navigator.userActivation.)
function gestureBoundSound() {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  let gestured = false;
  for (const ev of ['pointerdown', 'touchstart', 'mousedown', 'keydown'])
    window.addEventListener(ev, (e) => { if (e.isTrusted) gestured = true; }, { capture: true });
  const resume = Real.prototype.resume;
  class Bound extends Real {
    constructor(...a) {
      super(...a);
      if (!gestured) this.suspend();
    }
    resume() {
      return gestured ? resume.call(this) : Promise.reject(new Error('no gesture yet'));
    }
  }
  window.AudioContext = Bound;
  window.webkitAudioContext = Bound;
}

async function openGame(browser, viewport) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(gestureBoundSound);
  await page.setViewport(viewport);
  const g = new GamePage(page);
  const t0 = Date.now();
  await page.goto(gameUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => window.rtGame && rtGame.frames > 0, { timeout: 60000, polling: 50 }).catch(() => {});
  g.openedMs = Date.now() - t0;
  return g;
}

async function main() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--window-size=1280,720'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    const g = await openGame(browser, { width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true });
    let game = await g.game();
    check('the first frame is drawn', game.frames > 0, `${game.firstFrameMs === null ? '-' : Math.round(game.firstFrameMs)} ms after the page opened`);
    figures.push(`first frame ${Math.round(game.firstFrameMs)} ms after navigation`);
    check('the game starts on the title', g.scenes()[0] === 'MainMenu', `scenes: ${g.scenes().join(', ') || 'none'}`);
    check('the loading picture showed the whole download', game.totalBytes > 0 && game.loadedBytes === game.totalBytes,
      `${game.loadedBytes} of ${game.totalBytes} bytes`);
    check('the loading picture goes once the game draws',
      await g.page.evaluate(() => { const l = document.getElementById('loading'); return !l || l.classList.contains('gone'); }));

    await sleep(1500);  // the title's opening moments
    const titleFps = await g.fps(4);
    figures.push(`title ${titleFps.toFixed(1)} frames/s`);
    check(`at least ${kMinFps} frames a second on the title`, titleFps >= kMinFps, titleFps.toFixed(1));

    game = await g.game();
    check('no sound before the first tap', game.audio === 'suspended', `audio ${game.audio}`);
    await g.page.evaluate(() => { rtGame.longestFrameMs = 0; });
    await g.tap(kPlay);
    const opened = await g.waitForScene('VehicleSelection', 8);
    check('a tap on play opens vehicle selection', opened, `scenes: ${g.scenes().join(', ')}`);
    await sleep(500);
    game = await g.game();
    figures.push(`longest frame from the tap to vehicle selection ${Math.round(game.longestFrameMs)} ms`);
    figures.push(`WebAssembly memory ${Math.round((await g.page.evaluate(() => (typeof HEAP8 === 'undefined' ? 0 : HEAP8.length))) / 1048576)} MB`);
    check('sound starts at the first tap', game.audio === 'running', `audio ${game.audio}`);
    const pickerFps = await g.fps(3);
    figures.push(`vehicle selection ${pickerFps.toFixed(1)} frames/s`);
    check(`at least ${kMinFps} frames a second in vehicle selection`, pickerFps >= kMinFps, pickerFps.toFixed(1));

    await g.key('Escape');
    check('the back key goes back to the title', await g.waitForScene('MainMenu', 8), `scenes: ${g.scenes().join(', ')}`);
    await sleep(1500);
    await g.click(kPlay);
    check('a mouse click on play opens vehicle selection', await g.waitForScene('VehicleSelection', 8),
      `scenes: ${g.scenes().join(', ')}`);

    check('the full-screen button is only on the title (other scenes have their back button there)',
      await g.page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display === 'none'));
    await g.key('Escape');
    await g.waitForScene('MainMenu', 8);
    // The page's full-screen button, where the desktop title has its exit button: it goes
    // full screen, and the game does not see the click.
    await sleep(1500);
    const before = g.scenes().length;
    const fs = await g.page.evaluate(() => {
      const b = document.getElementById('fullscreen').getBoundingClientRect();
      return b.width > 0 ? { x: (b.left + b.width / 2) / innerWidth, y: (b.top + b.height / 2) / innerHeight } : null;
    });
    if (fs) await g.click(fs);
    await sleep(1500);
    check('the full-screen button goes full screen, and the game does not take its click',
      fs !== null && (await g.page.evaluate(() => !!document.fullscreenElement)) && g.scenes().length === before,
      fs ? `scenes: ${g.scenes().join(', ')}` : 'no full-screen button');
    await g.page.evaluate(() => document.fullscreenElement && document.exitFullscreen()).catch(() => {});
    await sleep(300);

    await g.page.setViewport({ width: 1000, height: 640, deviceScaleFactor: 1, hasTouch: true });
    await sleep(500);
    const resized = await g.page.evaluate(() => [canvas.width, canvas.height]);
    check('the canvas follows the window when it is resized', resized[0] === 1000 && resized[1] === 640, resized.join('x'));
    check('no "turn your phone" picture on a landscape screen',
      await g.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'none'));
    game = await g.game();
    check('the preferences were written back to IndexedDB', game.saves === 'kept' && game.savesWrittenBack > 0,
      `saves ${game.saves}, ${game.savesWrittenBack} write-backs`);
    const stored = await g.page.evaluate(() => FS.readFile('/home/web_user/.local/share/rescue-town/prefs.json', { encoding: 'utf8' }));
    check('no page error, no failed request', g.errors.length === 0, g.errors.slice(0, 5).join('; '));
    await g.page.close();

    // A phone-like screen: two device pixels to a CSS pixel.
    const hi = await openGame(browser, { width: 800, height: 450, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const hiGame = await hi.game();
    check('a new page starts with the preferences the last one saved',
      hiGame.savesLoaded === stored && /"A1"/.test(stored || ''), `${(hiGame.savesLoaded || 'nothing').length} characters read back`);
    const hiCanvas = await hi.page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
    check('at pixel ratio 2 the canvas has two pixels to a CSS pixel',
      hiCanvas[0] === 2 * hiCanvas[2] && hiCanvas[1] === 2 * hiCanvas[3], hiCanvas.join(' '));
    await sleep(1500);
    await hi.tap(kPlay);
    check('at pixel ratio 2 a tap on play lands on it', await hi.waitForScene('VehicleSelection', 8),
      `scenes: ${hi.scenes().join(', ')}`);
    const hiFps = await hi.fps(3);
    figures.push(`vehicle selection at pixel ratio 2 ${hiFps.toFixed(1)} frames/s`);
    // A second tab while this one is open: it plays, and says that it does not save.
    const other = await openGame(browser, { width: 800, height: 450, deviceScaleFactor: 1, hasTouch: true });
    const otherGame = await other.game();
    check('a second tab plays without saving and says so', otherGame.saves === 'elsewhere' && otherGame.frames > 0 &&
      await other.page.evaluate(() => /another tab/.test((document.getElementById('note') || {}).textContent || '')),
      `saves ${otherGame.saves}`);
    await other.page.close();
    await hi.page.setViewport({ width: 450, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    await sleep(300);
    check('a phone held upright shows "turn your phone"',
      await hi.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'));
    check('no page error at pixel ratio 2', hi.errors.length === 0, hi.errors.slice(0, 5).join('; '));
    await hi.page.close();
  } finally {
    await browser.close();
  }
}

const overall = setTimeout(() => {
  console.log(`FAIL the browser test did not finish in ${kOverallSeconds} s`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
}, kOverallSeconds * 1000);

main()
  .catch((e) => {
    failed++;
    console.log('FAIL the browser test stopped: ' + (e && e.stack ? e.stack : e));
  })
  .finally(() => {
    clearTimeout(overall);
    for (const f of figures) console.log('measured: ' + f);
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
  });
