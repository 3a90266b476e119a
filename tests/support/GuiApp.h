#pragma once
// Tests that draw text need an application object: the process's font
// lookup is set up first (as the programs do at start-up), then one
// offscreen QGuiApplication is made and kept for the rest of the run.
void ensureGuiApplication();
