#pragma once
// File permissions do not bind root, and CI runs the tests as root: a test of what a permission
// refuses runs its body through runUnprivileged, which gives it an ordinary user's view either way.
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

// Not root: runs body here. Root: runs it in a child process that first hands the paths (each with
// everything below it) to the user "nobody" and drops to that user; the child's failures become the
// test's. False, with body not run, only when root finds no such user (the test then skips).
bool runUnprivileged(const std::vector<std::string>& paths, const std::function<void()>& body);

}  // namespace engine::testing
