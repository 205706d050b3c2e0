#pragma once

#include "core/database.h"

#include <functional>
#include <memory>

namespace jxc {

// While this lives, a statement of the file that runs a while (an index made over a million
// lines) asks `stop` every few milliseconds whether to go on; once it says stop, the statement
// fails (kind Other), and the transaction it was part of is left for its guard to roll back.
// Nothing changes on a server. One at a time on a connection.
class StatementStop {
public:
    StatementStop(Database &db, std::function<bool()> stop);
    ~StatementStop();
    StatementStop(const StatementStop &) = delete;
    StatementStop &operator=(const StatementStop &) = delete;

private:
    struct Asking;
    Database &m_db;
    std::unique_ptr<Asking> m_asking;
};

} // namespace jxc
