// Serves the web build with the play command's server, runs Lighthouse (mobile, its default simulated
// throttling) on the system's Chromium, writes the JSON report and prints the scores and timings.
//
//   node bench/lighthouse/run.mjs FOLDER REPORT.json

import { execFileSync, spawn } from "node:child_process";
import { readFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { serve } from "../../web/serve.mjs";

const [folder, report] = process.argv.slice(2);
if (!folder || !report) {
  console.error("usage: node bench/lighthouse/run.mjs FOLDER REPORT.json");
  process.exit(2);
}
const chromium = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
const lighthouse = fileURLToPath(new URL("node_modules/.bin/lighthouse", import.meta.url));
const server = await serve(folder);
try {
  // Run beside the server (a blocking call would keep the server from answering).
  const code = await new Promise((done, fail) => {
    const run = spawn(lighthouse, [
      server.url, "--form-factor=mobile", "--only-categories=performance,accessibility,best-practices,seo",
      "--output=json", `--output-path=${report}`, "--quiet",
      "--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader --ignore-gpu-blocklist",
    ], { stdio: "inherit", env: { ...process.env, CHROME_PATH: chromium } });
    run.on("error", fail);
    run.on("close", done);
  });
  if (code !== 0) throw new Error(`lighthouse exited with ${code}`);
} finally {
  await server.close();
}

const result = JSON.parse(await readFile(report, "utf8"));
const audit = (id) => result.audits[id];
console.log(`Lighthouse ${result.lighthouseVersion} on ${result.finalDisplayedUrl} (${result.configSettings.formFactor})`);
for (const [id, category] of Object.entries(result.categories))
  console.log(`  ${category.title.padEnd(16)} ${Math.round(category.score * 100)}`);
for (const id of ["first-contentful-paint", "largest-contentful-paint", "speed-index", "interactive", "total-blocking-time",
  "cumulative-layout-shift", "total-byte-weight"])
  console.log(`  ${audit(id).title.padEnd(28)} ${audit(id).displayValue}`);
console.log(`  report: ${report}`);
