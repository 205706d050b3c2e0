/*
 * Forwards each grid call of ModelLineGrid unchanged to the LineGridModel it holds by reference,
 * so that model must outlive the grid object.
 */
#include "documents/lines/documentlinegrid.h"

#include "documents/lines/linegridmodel.h"

namespace jxc {

void ModelLineGrid::IniFlexGrid()
{
    m_model.IniFlexGrid();
}

void ModelLineGrid::GridBrsh()
{
    m_model.GridBrsh();
}

void ModelLineGrid::GridBank()
{
    m_model.GridBank();
}

void ModelLineGrid::JsAllRowJe()
{
    m_model.JsAllRowJe();
}

QList<DocumentLine> ModelLineGrid::SaveGridRec()
{
    return m_model.SaveGridRec();
}

void ModelLineGrid::setGridedit(bool on)
{
    m_model.setGridedit(on);
}

} // namespace jxc
