// The official MCP client against the built server: it starts the server,
// connects, lists the tools and calls them as an AI client does. Tool work
// adds its own calls here.
// Usage: node conformance.mjs SERVER GOLDEN_TOOLS_LIST SAVED_PROJECT [RENDERED_PROJECT]
// RENDERED_PROJECT is a saved project on a real recording, for the pictures
// and the review.
import { readFileSync } from "node:fs";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";

const [server, goldenPath, savedProject, renderedProject] = process.argv.slice(2);
const golden = JSON.parse(readFileSync(goldenPath, "utf8")).tools.map((tool) => tool.name);
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures += 1;
}

async function connected(env) {
  const transport = new StdioClientTransport({
    command: server,
    args: [],
    env: { ...process.env, KESTRUNE_AGENT_SOCKET: "/tmp/mcp-no-editor-here.sock", ...env },
    stderr: "ignore",
  });
  const client = new Client({ name: "conformance", version: "1.0.0" });
  await client.connect(transport);
  return client;
}

function textOf(result) {
  return (result.content ?? []).map((item) => item.text).join("");
}

function parsed(result) {
  try {
    return JSON.parse(textOf(result));
  } catch {
    return {};
  }
}

const client = await connected({});
check(client.getServerVersion()?.name === "trevanta", "the server names itself trevanta");
const { tools } = await client.listTools();
check(JSON.stringify(tools.map((tool) => tool.name)) === JSON.stringify(golden), "the 33 tools come in catalogue order");
check(tools.every((tool) => tool.description && tool.inputSchema?.type === "object"), "every tool has a description and an object schema");
const nope = await client.callTool({ name: "nope", arguments: {} });
check(nope.isError === true && textOf(nope) === "unknown tool: nope", "an unknown tool is a result marked isError");
const guide = await client.callTool({ name: "trevanta_guide", arguments: { section: "3" } });
check(
  !guide.isError && textOf(guide).startsWith("## 3. Recipes by destination\n\n") && textOf(guide).includes("\n---\n"),
  "trevanta_guide answers section 3 with the contents after it",
);
const described = await client.callTool({ name: "describe_project", arguments: { project_path: savedProject } });
let project = {};
try {
  project = JSON.parse(textOf(described));
} catch {}
check(
  !described.isError && project.name === "Demo" && project.projectPath === savedProject && project.video?.length === 10,
  "describe_project reads the saved project",
);
const status = await client.callTool({ name: "trevanta_status", arguments: {} });
let state = {};
try {
  state = JSON.parse(textOf(status));
} catch {}
check(!status.isError && state.running === false, "trevanta_status without an editor says it isn't running");
const untargeted = await client.callTool({ name: "edit_title", arguments: { op: "add", text: "Hello" } });
check(
  untargeted.isError === true &&
    textOf(untargeted) === 'missing required parameter: project ("live" or "live:<id>" from trevanta_status)',
  "edit_title without a project is refused before anything is sent",
);
if (process.env.KESTRUNE_FAKE_SCENARIO) {
  const simulators = parsed(await client.callTool({ name: "list_simulators", arguments: {} }));
  check(
    simulators.count === 1 && simulators.simulators?.[0]?.udid === "UDID-7" && simulators.simulators[0].name === "iPhone 15",
    "list_simulators lists the booted simulators",
  );
}
if (renderedProject) {
  const frame = await client.callTool({
    name: "render_frame",
    arguments: { project_path: renderedProject, time: 0.5, size: 64 },
  });
  const facts = parsed(frame);
  const image = (frame.content ?? []).find((item) => item.type === "image");
  const png = image ? Buffer.from(image.data, "base64") : Buffer.alloc(0);
  const isPng = png.length > 24 && png.toString("latin1", 1, 4) === "PNG";
  check(
    !frame.isError && image?.mimeType === "image/png" && isPng &&
      png.readUInt32BE(16) === facts.width && png.readUInt32BE(20) === facts.height && facts.width === 64,
    "render_frame answers a PNG of the size it names",
  );
  const review = await client.callTool({ name: "review_project", arguments: { project_path: renderedProject } });
  const reviewed = parsed(review);
  check(!review.isError && Number.isInteger(reviewed.issueCount), "review_project counts the saved project's issues");
}
await client.close();

const notes = await connected({ KESTRUNE_NOTES_PROJECT: "live:NOTES" });
const open = await notes.callTool({ name: "open_project", arguments: { path: "/tmp/a.mov" } });
check(
  open.isError === true &&
    textOf(open) === "open_project isn't available from Trevanta's Notes: it's done with the app's own buttons.",
  "notes mode refuses open_project",
);
await notes.close();

process.exit(failures === 0 ? 0 : 1);
