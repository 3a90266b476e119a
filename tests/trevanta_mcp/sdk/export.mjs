// The official MCP client exports the project open in a running editor and
// follows its progress: the call carries a progress token, so the server
// passes the editor's reports on, and each report restarts the client's
// own time limit, as a long export needs.
// Usage: node export.mjs SERVER AGENT_SOCKET OUTPUT_FILE
// Prints "report: <progress>" as each report comes, then "progress: <count>
// <last>" and "result: <the tool's answer>".
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [server, socket, output] = process.argv.slice(2);

const transport = new StdioClientTransport({
  command: server,
  args: [],
  env: { ...process.env, KESTRUNE_AGENT_SOCKET: socket },
  stderr: "ignore",
});
const client = new Client({ name: "export-check", version: "1.0.0" });
await client.connect(transport);
const reports = [];
const result = await client.callTool(
  {
    name: "export_project",
    arguments: { project: "live", path: output, quality: "1080p", aspect: "16:9", fps: 30 },
  },
  undefined,
  {
    onprogress: (report) => {
      reports.push(report.progress);
      console.log(`report: ${report.progress}`);
    },
    // Ten minutes without news fails (a hang); news keeps the call going,
    // however slow the machine.
    timeout: 600000,
    resetTimeoutOnProgress: true,
  },
);
console.log(`progress: ${reports.length} ${reports.length ? reports[reports.length - 1] : "none"}`);
console.log(`rising: ${reports.every((value, i) => i === 0 || value > reports[i - 1])}`);
console.log(`result: ${JSON.stringify(result)}`);
await client.close();
process.exit(result.isError ? 1 : 0);
