#pragma once

#include <chrono>
#include <functional>

// Runs the toolkit's event loop from a test, bounded in time.
namespace EventPump {

// Dispatches pending, socket, timer and idle events until done() holds or the
// limit passes; returns done().
bool until(const std::function<bool()>& done,
           std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

// Dispatches events for the given time.
void pumpFor(std::chrono::milliseconds duration);

// Dispatches everything that is ready now, idle handlers included.
void flush();

// Runs the toolkit's own event loop for the given time, waking it for nothing
// else: idle events follow only the events that arrive. atEnd runs when the
// time is up, before the loop wakes for it.
void runLoopFor(std::chrono::milliseconds duration, const std::function<void()>& atEnd = {});

} // namespace EventPump
