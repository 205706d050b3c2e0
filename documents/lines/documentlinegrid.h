#pragma once

#include "documents/lines/documentline.h"

#include <QList>

namespace jxc {

class LineGridModel;

// The line grid as a trade document drives it: the grid's own calls where the widget does
// more than its model (keeping the view and the cell editor in step), the model for the rest
// (lines, totals, partner, location, TotalsChanged). The window hands in its UC_FlexGrid_Xsd;
// tests hand in a bare model.
class DocumentLineGrid {
public:
    virtual ~DocumentLineGrid() = default;
    virtual LineGridModel &model() = 0;
    virtual void IniFlexGrid() = 0;
    virtual void GridBrsh() = 0;
    virtual void GridBank() = 0;
    virtual void JsAllRowJe() = 0;
    virtual QList<DocumentLine> SaveGridRec() = 0;
    virtual void setGridedit(bool on) = 0;
};

// The grid without a widget: every call goes to the model.
class ModelLineGrid : public DocumentLineGrid {
public:
    explicit ModelLineGrid(LineGridModel &model) : m_model(model) {}
    LineGridModel &model() override { return m_model; }
    void IniFlexGrid() override;
    void GridBrsh() override;
    void GridBank() override;
    void JsAllRowJe() override;
    QList<DocumentLine> SaveGridRec() override;
    void setGridedit(bool on) override;

private:
    LineGridModel &m_model;
};

} // namespace jxc
