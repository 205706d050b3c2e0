#pragma once

namespace jxc {

// Maps the Chinese font names the windows and templates use ("宋体", "楷体_GB2312", "黑体" …)
// to the CJK fonts installed with the program, so that screens and PDFs never depend on the
// desktop's own font configuration.
void installFontSubstitutions();

} // namespace jxc
