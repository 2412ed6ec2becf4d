// Serves a built page (build/web) as a web host should: each file's brotli or gzip copy when
// the browser accepts it, content-named files cached for a year, index.html and the service
// worker checked again on every visit.
//   node tests/web/serve.mjs DIR [PORT] [--lan]    (the address to open is printed)
// Imported by the browser checks and the benchmark, which serve on a free local port.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };
// clubdoor.0123456789.wasm: the build names a file by its content.
const contentNamed = /\.[0-9a-f]{10}\.[a-z]+$/;

function accepted(header, coding) {
  return (header || '').split(',').some((part) => {
    const [name, ...parameters] = part.trim().split(';');
    const quality = parameters.find((p) => p.trim().startsWith('q='));
    return name.trim() === coding && !(quality && parseFloat(quality.trim().slice(2)) === 0);
  });
}

// Calls `sent(bytes)` for every response, with the bytes of its body as sent.
export function pageServer(dir, sent = () => {}) {
  const root = path.resolve(dir);
  return http.createServer((request, response) => {
    let name;
    try { name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)); }
    catch { response.writeHead(400).end(); return; }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': contentNamed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'Vary': 'Accept-Encoding',
    };
    let body = file;
    for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted(request.headers['accept-encoding'], coding) && fs.existsSync(file + suffix)) {
        headers['Content-Encoding'] = coding;
        body = file + suffix;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    sent(headers['Content-Length']);
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(body).pipe(response);
  });
}

function lanAddresses() {
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const lan = args.includes('--lan');
  // For the page's checks: stop once the addresses are printed.
  const exitAfterListening = args.includes('--exit-after-listening');
  const [dir, portText = '8080'] = args.filter((a) => !a.startsWith('--'));
  const port = Number(portText);
  if (!dir || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: serve.mjs DIR [PORT] [--lan]');
    process.exit(2);
  }
  const server = pageServer(dir);
  server.on('error', (error) => {
    console.error(error.code === 'EADDRINUSE'
      ? `tools/web: port ${port} is in use; give another: tools/web serve PORT`
      : `tools/web: cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
  });
  server.listen(port, lan ? '0.0.0.0' : '127.0.0.1', () => {
    const bound = server.address().port;
    console.error(`tools/web: serving ${dir} on http://127.0.0.1:${bound}/`);
    if (lan) {
      const addresses = lanAddresses();
      if (addresses.length === 0) console.error('tools/web: this machine has no network address for a phone');
      for (const address of addresses) console.error(`tools/web: on a phone on the same network open http://${address}:${bound}/`);
    }
    if (exitAfterListening) server.close();
  });
}
