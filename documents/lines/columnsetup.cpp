/*
 * Keeps a working copy of the layout rows whose State is set, flips their SHOW and ENTR marks so
 * that an Enter stop is always shown, and copies the marks back onto a full layout by column name
 * LM.
 */
#include "documents/lines/columnsetup.h"

namespace jxc {

ColumnSetup::ColumnSetup(const QList<ColumnLayout> &layout)
{
    for (const ColumnLayout &row : layout)
        if (row.State)
            m_rows << row;
}

void ColumnSetup::toggleShow(int k)
{
    // Row 0 and any index past the listed rows are ignored, so the first listed column keeps its
    // marks.
    if (k < 1 || k >= count())
        return;
    ColumnLayout &row = m_rows[k];
    if (row.SHOW) {
        row.SHOW = false;
        row.ENTR = false;
    } else {
        row.SHOW = true;
    }
}

void ColumnSetup::toggleEnter(int k)
{
    if (k < 1 || k >= count())
        return;
    ColumnLayout &row = m_rows[k];
    if (row.ENTR) {
        row.ENTR = false;
    } else {
        row.ENTR = true;
        row.SHOW = true;
    }
}

QList<ColumnLayout> ColumnSetup::applyTo(QList<ColumnLayout> layout) const
{
    for (ColumnLayout &row : layout) {
        for (const ColumnLayout &listed : m_rows) {
            if (listed.LM == row.LM && row.State) {
                row.SHOW = listed.SHOW;
                row.ENTR = listed.ENTR;
            }
        }
    }
    return layout;
}

} // namespace jxc
