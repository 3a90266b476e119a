// The official MCP client against the built server and a running editor:
// it connects over stdio, lists the tools, asks the editor's status and adds
// a title to the project open in it.
// Usage: node live.mjs SERVER AGENT_SOCKET TITLE
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [server, socket, title] = process.argv.slice(2);
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures += 1;
}

function parsed(result) {
  try {
    return JSON.parse((result.content ?? []).map((item) => item.text).join(""));
  } catch {
    return {};
  }
}

const transport = new StdioClientTransport({
  command: server,
  args: [],
  env: { ...process.env, KESTRUNE_AGENT_SOCKET: socket },
  stderr: "ignore",
});
const client = new Client({ name: "live-check", version: "1.0.0" });
await client.connect(transport);
const { tools } = await client.listTools();
check(tools.length === 33, "the server lists its 33 tools");
const status = await client.callTool({ name: "trevanta_status", arguments: {} });
const state = parsed(status);
check(!status.isError && state.running === true && state.windows?.length === 1, "trevanta_status lists the editor's window");
const added = await client.callTool({ name: "edit_title", arguments: { project: "live", op: "add", text: title } });
check(!added.isError, `edit_title adds "${title}"`);
await client.close();
process.exit(failures === 0 ? 0 : 1);
