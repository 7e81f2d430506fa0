#pragma once

#include <functional>

// A long command lets the window messages run as it goes (its progress box's
// ProcessMessages). A message refused memory there stops that command: the
// application's notify leaves the refusal to the command instead of telling
// it, the run throws it into the command once the messages ran, and the
// command's own end tells it, once. So the memory message, which says the
// command was stopped, is shown only when it was.

// Runs the messages waiting (run); throws std::bad_alloc when one of them was
// refused memory.
void RunCommandMessages(const std::function<void()> &run);

// For the application's notify, which caught a refusal: true when a command
// running its messages takes it over, so that it is not told now.
[[nodiscard]] bool CommandTakesRefusal() noexcept;
