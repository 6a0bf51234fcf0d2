// A small static server on 127.0.0.1 for the built front-end, with the cross-origin
// isolation headers the runner's SharedArrayBuffer needs in a plain browser, and the desktop
// host's content types (config/content-types.json).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { contentType } from './content-types.mjs';

const ISOLATION_HEADERS = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'Cache-Control': 'no-store',
};

export async function startStaticServer({ root, port = 0, host = '127.0.0.1' } = {}) {
  const base = normalize(root);
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path === '/') path = '/index.html';
    // The type follows the path asked for, as the host's request path has it (no trailing "/").
    const typed = path.length > 1 && path.endsWith('/') ? path.slice(0, -1) : path;
    const file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
      const body = await readFile(file);
      res.writeHead(200, {
        'Content-Type': contentType(typed, body),
        ...ISOLATION_HEADERS,
      });
      res.end(body);
    } catch {
      // As the desktop host does: a path it has no file for is answered with the page itself,
      // typed by the path asked for.
      try {
        const page = await readFile(join(base, 'index.html'));
        res.writeHead(200, { 'Content-Type': contentType(typed, page), ...ISOLATION_HEADERS }).end(page);
      } catch {
        res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8', ...ISOLATION_HEADERS }).end('not found');
      }
    }
  });
  await new Promise((resolve) => server.listen(port, host, resolve));
  const { port: actualPort } = server.address();
  return {
    url: `http://${host}:${actualPort}`,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] ?? fileURLToPath(new URL('../build/web', import.meta.url));
  const port = Number(process.env.PORT ?? 8080);
  const { url } = await startStaticServer({ root, port });
  console.log(`Serving ${root} at ${url}/index.html (Ctrl+C to stop)`);
}
