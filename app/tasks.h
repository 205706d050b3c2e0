#pragma once

namespace jxc {
class TaskRegistry;
}

namespace jxc::app {

// Registers the window of every task and direct menu item that is built so far. A task left
// out opens a message that it is not available yet.
void registerTasks(TaskRegistry &registry);

} // namespace jxc::app
