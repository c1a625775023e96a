// Text encodings a byte-order mark can announce, plus ASCII for text without one.
#pragma once

namespace framework {

enum class TextEncoding { ASCII, UTF7, UTF8, UTF16LE, UTF16BE, UTF32LE, UTF32BE };

}  // namespace framework
