#pragma once
// The calls the host makes into the game, on the main thread.

// The result of a game-services sign-in the host started. Accepted and ignored: the screens ask
// NativeUtils::isSignedIn() when they need to know.
void signInResult(bool signedIn);
// The host's rewarded ad was watched to the end: hands it to UserData::adRewardProcess.
void adReward();
// Whether the host has an ad ready to show. Accepted and ignored.
void adReady(bool ready);
// Ends the engine (settings flushed); the process then exits with status 0 after the frame.
void gameEndProcess();
