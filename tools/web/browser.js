#!/usr/bin/env node
// The web build's local server and its checks in headless Chromium.
//
//   node tools/web/browser.js serve <folder> [port]   serves the folder on 127.0.0.1 until stopped
//   node tools/web/browser.js check <folder>          runs the browser checks and exits
//
// The server answers only on the loopback address, only with files below the folder, and only
// GET and HEAD. The check starts its own server on a free port and a headless Chromium with a new,
// empty profile, drives it over the DevTools protocol (with Debian's node-ws), and ends both
// within a fixed time whatever happens. It checks that the game page draws (a few pixels of a
// screenshot), that a preference written in a page is still there after a reload and that a
// content package downloads over HTTP with its checks, and it reports the cost of one sample
// frame in the page.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.css': 'text/css', '.qpak': 'application/octet-stream',
};
const kCheckSeconds = 240;
const kViewport = { width: 450, height: 1000 };

function startServer(folder, port) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    let real;
    try {
      real = fs.realpathSync(path.resolve(root, '.' + (name.endsWith('/') ? name + 'index.html' : name)));
    } catch (e) {
      response.writeHead(404).end();
      return;
    }
    // Nothing outside the folder, links included.
    if ((real !== root && !real.startsWith(root + path.sep)) || !fs.statSync(real).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(real)] || 'application/octet-stream',
      'Content-Length': fs.statSync(real).size,
      'Cache-Control': 'no-store',
    });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    fs.createReadStream(real).pipe(response);
  });
  server.requestTimeout = 30000;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// The pixels of a PNG (8-bit RGB or RGBA, not interlaced: what Chromium writes).
function decodePng(bytes) {
  let offset = 8;
  let width = 0, height = 0, colorType = 0;
  const data = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      colorType = body[9];
      if (body[8] !== 8 || (colorType !== 2 && colorType !== 6) || body[12] !== 0) {
        throw new Error('Failed to decode the screenshot: not an 8-bit RGB(A) PNG');
      }
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const channels = colorType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  return {
    width, height,
    pixel: (x, y) => [0, 1, 2].map((k) => rows[y][x * channels + k]),
  };
}

// A small DevTools protocol client for one page.
class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    socket.on('message', (text) => {
      const message = JSON.parse(text);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        this.listeners.forEach((listener) => listener(message));
      }
    });
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      throw new Error('Failed to evaluate in the page: ' + result.exceptionDetails.text);
    }
    return result.result.value;
  }
  // Polls until the expression is truthy and returns its value.
  async waitFor(expression, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      const value = await this.evaluate(`(() => { try { return ${expression}; } catch (e) { return undefined; } })()`)
        .catch(() => undefined);
      if (value) return value;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    throw new Error(`Failed to wait for ${what}: not within ${seconds} s`);
  }
  // Navigates and waits for the new document's load event.
  async open(url, reload) {
    const loaded = new Promise((resolve) => {
      const listener = (message) => {
        if (message.method === 'Page.loadEventFired') {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.listeners.push(listener);
    });
    if (reload) await this.send('Page.reload', { ignoreCache: true });
    else await this.send('Page.navigate', { url });
    await loaded;
  }
}

function chromiumFlags(profile) {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // WebGL on the CPU: the machine has no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, `--window-size=${kViewport.width},${kViewport.height}`, '--force-device-scale-factor=1',
    '--remote-debugging-address=127.0.0.1', '--remote-debugging-port=0', 'about:blank'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) {
    flags.unshift('--no-sandbox');
  }
  return flags;
}

function stopGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch (e) {
    // Already gone.
  }
}

function removeProfile(profile) {
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
  } catch (error) {
    console.log(`Failed to remove '${profile}': ${error.message}`);
  }
}

// Debian's node-ws lives outside Node's default search path.
function loadWebSocket() {
  try {
    return require('ws');
  } catch (e) {
    return require('/usr/share/nodejs/ws');
  }
}

async function launch(profile) {
  const WebSocket = loadWebSocket();
  const binary = process.env.QUILLORY_CHROMIUM || 'chromium';
  // Its own process group, so that ending it ends its helper processes too.
  const child = spawn(binary, chromiumFlags(profile), { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const browser = { child, socket: null, tools: null };
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Failed to start Chromium: no DevTools address within 30 s')), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk.toString();
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.once('error', (error) => reject(new Error(`Failed to start Chromium: ${error.message}`)));
    child.once('exit', (code) => reject(new Error(`Failed to start Chromium: it exited with ${code}\n${text}`)));
  }).catch((error) => {
    stopGroup(child, 'SIGKILL');
    throw error;
  });
  try {
    await connect(browser, endpoint, WebSocket);
  } catch (error) {
    stopGroup(child, 'SIGKILL');
    throw error;
  }
  return browser;
}

async function connect(browser, endpoint, WebSocket) {
  const port = new URL(endpoint).port;
  const targets = await new Promise((resolve, reject) => {
    http.get(`http://127.0.0.1:${port}/json/list`, (response) => {
      let body = '';
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () => resolve(JSON.parse(body)));
    }).on('error', reject);
  });
  const page = targets.find((t) => t.type === 'page');
  browser.socket = new WebSocket(page.webSocketDebuggerUrl, { perMessageDeflate: false });
  await new Promise((resolve, reject) => {
    browser.socket.once('open', resolve);
    browser.socket.once('error', reject);
  });
  browser.tools = new DevTools(browser.socket);
  await browser.tools.send('Page.enable');
  await browser.tools.send('Runtime.enable');
  // A fixed portrait viewport, whatever the headless window's frame takes.
  await browser.tools.send('Emulation.setDeviceMetricsOverride',
    { width: kViewport.width, height: kViewport.height, deviceScaleFactor: 1, mobile: false });
  browser.tools.listeners.push((message) => {
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => (a.value !== undefined ? a.value : a.description)).join(' ');
      console.log(`  [page] ${text}`);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const details = message.params.exceptionDetails;
      console.log(`  [page] uncaught: ${details.exception ? details.exception.description : details.text}`);
    }
  });
}

// What the game shows at a fixed window size: the consent overlay first (the page is interactive),
// answered with a mouse click, then the lobby. Each pixel is checked within a tolerance, as the
// software renderer may round a colour by a step or two.
const kScreen = JSON.parse(fs.readFileSync(path.join(__dirname, 'expected-screen.json'), 'utf8'));

function screenFailures(image, { pixels = [], somewhere = [] }) {
  const near = (got, rgb) => Math.max(...got.map((v, i) => Math.abs(v - rgb[i]))) <= kScreen.tolerance;
  const failures = [];
  for (const { x, y, rgb, what } of pixels) {
    const got = image.pixel(x, y);
    if (!near(got, rgb)) failures.push(`${what} at (${x}, ${y}): rgb(${got}), expected rgb(${rgb})`);
  }
  // Drawn text: somewhere in the box a pixel close to the text's colour.
  for (const { box: [x0, y0, x1, y1], rgb, what } of somewhere) {
    let found = false;
    for (let y = y0; y <= y1 && !found; y++) {
      for (let x = x0; x <= x1 && !found; x++) found = near(image.pixel(x, y), rgb);
    }
    if (!found) failures.push(`${what}: nothing of rgb(${rgb}) in (${x0}, ${y0})-(${x1}, ${y1})`);
  }
  return failures;
}

// Takes screenshots until one shows what `expected` lists, for at most `seconds`.
async function waitForScreen(tools, expected, seconds, what, file) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const shot = await tools.send('Page.captureScreenshot', { format: 'png' });
    const png = Buffer.from(shot.data, 'base64');
    const image = decodePng(png);
    const failures = screenFailures(image, expected);
    if (failures.length === 0) return image;
    if (Date.now() >= end) {
      fs.writeFileSync(file, png);
      throw new Error(`the screen does not show ${what} within ${seconds} s (${image.width}x${image.height}, ` +
        `saved to ${file}):\n    ` + failures.join('\n    '));
    }
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

async function click(tools, [x, y]) {
  const at = { x, y, button: 'left', clickCount: 1 };
  await tools.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await tools.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
  await tools.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
}

async function checkScreen(tools, base, folder) {
  const file = path.join(folder, 'browser-screen.png');
  await tools.open(`${base}/game/quillory.html`);
  await tools.waitFor("typeof Module === 'object' && Module.calledRun === true", 90, 'the game to start');
  await waitForScreen(tools, kScreen.consent, 60, 'the consent overlay', file);
  await click(tools, kScreen.consent.click);
  const image = await waitForScreen(tools, kScreen.lobby, 60, 'the lobby after the consent was accepted', file);
  const regions = kScreen.lobby.pixels.length + kScreen.lobby.somewhere.length;
  return `consent overlay answered with a click, then ${regions} regions of the lobby as expected on a ` +
    `${image.width}x${image.height} screenshot`;
}

async function checkPersistence(tools, base) {
  await tools.open(`${base}/tests/web/persistence/web_persistence_page.html`);
  const first = await tools.waitFor('Module.quilloryRuns', 60, 'the page to write its preference');
  await tools.waitFor('Module.quilloryFlushes >= 1', 30, 'the preference to reach the browser storage');
  await tools.open(null, true);
  const second = await tools.waitFor('Module.quilloryRuns', 60, 'the reloaded page to read its preference');
  if (first !== 1 || second !== 2) {
    throw new Error(`a preference did not survive a reload: runs counted ${first}, then ${second} (expected 1, then 2)`);
  }
  return 'a preference written before a reload is read back after it';
}

async function checkDownload(tools, base) {
  await tools.open(`${base}/tests/web/download/web_download_page.html`);
  const result = await tools.waitFor('Module.quilloryDownload', 90, 'the package downloads to end');
  const [changed, good] = result.split(';');
  if (changed !== 'ok' || good !== 'ok') {
    throw new Error(`package download over HTTP: changed copy: ${changed}; true copy: ${good}`);
  }
  return 'a changed package is refused by its SHA-256 and leaves nothing; the true one is cached';
}

// Not a pass or fail: the figure to compare with bench/game/sample on the desktop.
async function measureSampleFrame(tools, base) {
  await tools.open(`${base}/tests/web/sampleframe/web_sample_frame_page.html`);
  const ms = await tools.waitFor('Module.quillorySampleFrameMs', 120, 'the sample frames to run');
  return `one sample frame drawn offscreen takes ${ms.toFixed(2)} ms (mean of 300)`;
}

async function check(folder) {
  const server = await startServer(folder, 0);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillory-chromium-'));
  let browser = null;
  let passed = 0, failed = 0;
  const deadline = setTimeout(() => {
    console.log(`FAIL browser: the checks did not end within ${kCheckSeconds} s`);
    if (browser) stopGroup(browser.child, 'SIGKILL');
    removeProfile(profile);
    process.exit(1);
  }, kCheckSeconds * 1000);
  try {
    browser = await launch(profile);
    const checks = [['screen', () => checkScreen(browser.tools, base, folder)],
                    ['persistence', () => checkPersistence(browser.tools, base)],
                    ['package download', () => checkDownload(browser.tools, base)],
                    ['sample frame', () => measureSampleFrame(browser.tools, base)]];
    for (const [name, run] of checks) {
      try {
        console.log(`PASS browser ${name}: ${await run()}`);
        passed++;
      } catch (error) {
        console.log(`FAIL browser ${name}: ${error.message}`);
        failed++;
      }
    }
  } catch (error) {
    console.log(`FAIL browser: ${error.message}`);
    failed++;
  } finally {
    clearTimeout(deadline);
    if (browser) {
      if (browser.socket) browser.socket.close();
      if (browser.child.exitCode === null) {
        stopGroup(browser.child, 'SIGTERM');
        await new Promise((resolve) => {
          const timer = setTimeout(() => { stopGroup(browser.child, 'SIGKILL'); resolve(); }, 5000);
          browser.child.once('exit', () => { clearTimeout(timer); resolve(); });
        });
      }
    }
    server.close();
    removeProfile(profile);
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}

async function main() {
  const [mode, folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(folder) || (mode !== 'serve' && mode !== 'check')) {
    console.error('Usage: browser.js serve <folder> [port] | check <folder>');
    process.exit(2);
  }
  if (mode === 'serve') {
    const server = await startServer(folder, Number(port || 8080));
    console.log(`Open http://127.0.0.1:${server.address().port}/game/quillory.html (Ctrl-C stops the server)`);
    return;
  }
  process.exit(await check(folder));
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
