#pragma once

#include <functional>

// The one way a command ends the running program (a restart, the portability helper): the
// application's exit, which a test replaces so that its own process lives on.
namespace ProgramEnd {

void now();

// Gives the ender in place until now; an empty one is the application's exit.
std::function<void()> setEnderForTests(std::function<void()> ender);

} // namespace ProgramEnd
