#pragma once

#include <cstddef>
#include <string_view>

// Where a place in a JSON document is in its text, so that a fault can be reported as
// "file:line:column" for editors and CI to jump to. The parser keeps no positions: these scan
// the text itself. They accept any bytes (a damaged file, a file changed since it was parsed)
// and never read past the text; what they cannot follow they answer with the nearest place
// they reached.
namespace content_json {

/// A place in a text: line and column from 1, the column counted in bytes (as the parser's own
/// messages and vim's quickfix count them; a tab is one column).
struct TextPosition {
    int line = 1;
    int column = 1;
};

/// The position of byte `offset` (at most the text's size: the end of the text is a place too).
TextPosition PositionOf(std::string_view text, std::size_t offset);

/// Which part of a member a pointer's place is: its value, or its key (for a fault about the
/// key itself, such as an unknown or a repeated key).
enum class PointerPart { Value, Key };

/// The byte offset of what `pointer` names in `text`: its reference tokens are written as
/// Reader::Pointer writes them (so a key with control characters or a cut long key still
/// matches), "" and "/" name the whole document. When a key is in an object more than once the
/// last one counts, as it does for the parser, unless `occurrence` (from 0) asks for another.
/// A token that is not there stops the walk: the answer is where the deepest part found starts.
std::size_t OffsetOfPointer(std::string_view text, std::string_view pointer,
                            PointerPart part = PointerPart::Value, int occurrence = -1);

/// The offset of the first opening bracket nested `depth` deep (1 for the outermost), or the
/// text's size when nothing nests that deep.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth);

/// Where a parse error the parser found at `parserByte` (its count of bytes read, from 1)
/// shows best: the offending byte, or the start of the word just before it (an invalid
/// literal such as "tru" is only noticed at the byte after it).
std::size_t OffsetOfParseError(std::string_view text, std::size_t parserByte);

}  // namespace content_json
