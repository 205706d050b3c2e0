#pragma once

#include "documents/lines/gridcolumns.h"

#include <QList>

namespace jxc {

// The rules of the column set-up dialog: which columns it lists, what a click on a mark does and
// what is written back. Only SHOW and ENTR ever change.
class ColumnSetup {
public:
    explicit ColumnSetup(const QList<ColumnLayout> &layout);

    // The listed rows (State true), in LM order.
    const QList<ColumnLayout> &rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }

    // A click on the 显示 mark of listed row k (from 0). The first listed row never changes; an
    // Enter stop is always shown, so clearing 显示 clears 回车 as well.
    void toggleShow(int k);
    // A click on the 回车 mark: setting it also sets 显示.
    void toggleEnter(int k);

    // The whole layout with the listed rows' marks applied.
    QList<ColumnLayout> applyTo(QList<ColumnLayout> layout) const;

private:
    QList<ColumnLayout> m_rows;
};

} // namespace jxc
