#pragma once
// The calls the host makes into the game.

// Ends the engine (settings flushed); the process then exits with status 0 after the frame.
void gameEndProcess();
