// The official MCP client makes a website video of the project open in a
// running editor and follows its progress: the call carries a progress
// token, the editor reports each phase and frame of the make (and that it
// still works between them), and each report restarts the client's own limit.
// Usage: node make.mjs SERVER AGENT_SOCKET
// Prints "progress: <count> <longest gap in s>", "rising: <bool>",
// "messages: <the distinct messages, joined by |>" and "result: <the tool's answer>".
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [server, socket] = process.argv.slice(2);

const transport = new StdioClientTransport({
  command: server,
  args: [],
  env: { ...process.env, KESTRUNE_AGENT_SOCKET: socket },
  stderr: "ignore",
});
const client = new Client({ name: "make-check", version: "1.0.0" });
await client.connect(transport);
const reports = [];
const messages = new Set();
let last = Date.now();
let longestGap = 0;
const result = await client.callTool(
  { name: "make_video", arguments: { project: "live", destination: "website", headline: "Sums in a tap" } },
  undefined,
  {
    onprogress: (report) => {
      const now = Date.now();
      longestGap = Math.max(longestGap, (now - last) / 1000);
      last = now;
      reports.push(report.progress);
      if (report.message) messages.add(report.message);
    },
    // A minute without news fails; news keeps the call going.
    timeout: 60000,
    resetTimeoutOnProgress: true,
  },
);
console.log(`progress: ${reports.length} ${longestGap.toFixed(1)}`);
console.log(`rising: ${reports.every((value, i) => i === 0 || value > reports[i - 1])}`);
console.log(`messages: ${[...messages].join("|")}`);
console.log(`result: ${JSON.stringify(result)}`);
await client.close();
process.exit(result.isError ? 1 : 0);
