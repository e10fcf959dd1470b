// The web build's server, for the play command, the browser tests and the benchmarks: one folder on
// 127.0.0.1, nothing outside it reachable. A file with copies compressed at build time (NAME.br, NAME.gz)
// goes out in the best encoding the browser accepts. Names that carry their content's hash
// (lotescape.3f2a9c0d1e4b.wasm) never change, so they may be kept a year; every other file (the page, the
// service worker, the manifest) is checked with the server each time, so a new build is seen at once.
//
//   node web/serve.mjs FOLDER [PORT]     prints the address it serves

import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

const hashedName = /\.[0-9a-f]{12}\.[a-z]+$/;

async function exists(file) {
  try {
    return (await stat(file)).isFile();
  } catch {
    return false;
  }
}

// The encodings an Accept-Encoding header takes (those it gives q=0 refused).
function acceptedEncodings(header) {
  const taken = new Set();
  for (const part of header.split(",")) {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name.trim().toLowerCase());
  }
  return taken;
}

// The copy to send and its encoding: brotli before gzip, each only when the browser takes it.
async function pickEncoding(file, header) {
  const accepted = acceptedEncodings(header);
  const takes = (name) => accepted.has(name);
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]])
    if (takes(encoding) && (await exists(file + suffix))) return { path: file + suffix, encoding };
  return { path: file, encoding: null };
}

export async function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const { path: sent, encoding } = await pickEncoding(file, request.headers["accept-encoding"] || "");
      const body = await readFile(sent);
      const headers = {
        "Content-Type": contentTypes[extname(file)] || "application/octet-stream",
        "Cache-Control": hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
        Vary: "Accept-Encoding",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((done) => server.listen(port, "127.0.0.1", done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => server.close(done)),
  };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node web/serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port || 0));
  console.log(url);
}
