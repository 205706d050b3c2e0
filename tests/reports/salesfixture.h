#pragma once

#include "reportfixture.h"

namespace jxc::test {

// Sales bills and returns with their customers.
class SalesFixture : public ReportFixture {
public:
    explicit SalesFixture(Database &db) : ReportFixture(db, ReportFamily::sales()) {}
    void customer(const QString &code, const QString &name) { partner(code, name); }
};

} // namespace jxc::test
