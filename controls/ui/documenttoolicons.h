#pragma once

#include <QIcon>

namespace jxc {

// The pictures of the document tool bar, drawn as vectors so they stay crisp at any size.
enum class DocumentToolPicture {
    ApprovedList,   // picture 1 of the list button: a document with a tick
    UnapprovedList, // picture 2: a document with a pen
    Approve,        // 审核: a stamp
    Reverse,        // 退单: an arrow turning back
    Columns,        // 设置: grid columns
    Defaults,       // 税率: a percent sign
    Close,          // 关闭: a door with an arrow
};

QIcon documentToolIcon(DocumentToolPicture picture);

} // namespace jxc
