/*
 * Finds byte offsets in raw JSON text, from a pointer, a nesting depth or a parser's error byte,
 * and turns an offset into a line and column. The text is scanned directly, without building a
 * document, so broken text still gives a position: a search that cannot go on returns the place it
 * reached. A pointer is split into tokens, and each token moves the offset one level down through
 * an object or array, skipping the values before the wanted one. Nothing is kept between calls;
 * each scans from the start of the text.
 */
#include "level_content/json_position.h"

#include <string>
#include <vector>

#include "level_content/content_reader.h"

namespace content_json {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at])) ++at;
    return at;
}

// Writes one to four bytes by the size of the code: 0xE9 needs two, 0xC0 | 3 and 0x80 | 0x29,
// giving C3 A9. A lone surrogate is not refused and comes out as three bytes.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Four hex digits at `at`, or nothing.
bool ReadHex4(std::string_view text, std::size_t at, unsigned& code) {
    // Checked first, so the loop never reads past the end. After a false return `code` may hold
    // the digits read so far.
    if (at + 4 > text.size()) return false;
    code = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        code <<= 4;
        if (c >= '0' && c <= '9')
            code |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            code |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            code |= static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

/// The string starting at the quote at `at`, decoded as the parser decodes it; `at` ends past
/// the closing quote (or at the end of a text that has none).
std::string ReadString(std::string_view text, std::size_t& at) {
    std::string decoded;
    ++at;
    while (at < text.size() && text[at] != '"') {
        // A backslash that is the very last byte has no escape letter after it, so it is copied
        // like an ordinary character.
        if (text[at] != '\\' || at + 1 >= text.size()) {
            decoded += text[at++];
            continue;
        }
        const char escape = text[at + 1];
        at += 2;
        switch (escape) {
            case 'b':
                decoded += '\b';
                break;
            case 'f':
                decoded += '\f';
                break;
            case 'n':
                decoded += '\n';
                break;
            case 'r':
                decoded += '\r';
                break;
            case 't':
                decoded += '\t';
                break;
            case 'u': {
                unsigned code = 0;
                // On bad digits nothing is appended and `at` stays just past the 'u', so whatever
                // follows is read as ordinary text.
                if (!ReadHex4(text, at, code)) break;
                at += 4;
                unsigned low = 0;
                // A surrogate pair is one character.
                if (code >= 0xD800 && code < 0xDC00 && at + 1 < text.size() && text[at] == '\\' &&
                    text[at + 1] == 'u' && ReadHex4(text, at + 2, low) && low >= 0xDC00 &&
                    low < 0xE000) {
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600. The extra 6 passes the second escape, backslash and 'u'
                    // included.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    at += 6;
                }
                AppendUtf8(decoded, code);
                break;
            }
            default:
                decoded += escape;
                break;  // '"', '\\', '/'
        }
    }
    if (at < text.size()) ++at;
    return decoded;
}

/// Past the value starting at `at`: a string, a whole container, or a literal or number.
std::size_t SkipValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return at;
    if (text[at] == '"') {
        ReadString(text, at);
        return at;
    }
    if (text[at] == '{' || text[at] == '[') {
        // Both bracket kinds share one count, so mismatched pairs are not noticed. Strings are
        // passed whole, because a bracket inside one must not change the depth.
        std::size_t depth = 0;
        while (at < text.size()) {
            const char c = text[at];
            if (c == '"') {
                ReadString(text, at);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return at + 1;
            ++at;
        }
        return at;
    }
    // Stops on the delimiter without consuming it; the callers look there for the comma that leads
    // to the next value.
    while (at < text.size() && !IsSpace(text[at]) && text[at] != ',' && text[at] != ']' &&
           text[at] != '}')
        ++at;
    return at;
}

// Splits a pointer into views of its own text, still escaped, so they are valid only as long as
// that text. "/a/1" gives "a" and "1". An empty pointer, a lone "/" or one without a leading slash
// gives no tokens, which means the root.
std::vector<std::string_view> Tokens(std::string_view pointer) {
    std::vector<std::string_view> tokens;
    if (pointer.empty() || pointer == "/" || pointer.front() != '/') return tokens;
    pointer.remove_prefix(1);
    for (;;) {
        const std::size_t slash = pointer.find('/');
        tokens.push_back(pointer.substr(0, slash));
        if (slash == kNone) return tokens;
        pointer.remove_prefix(slash + 1);
    }
}

bool ParseIndex(std::string_view token, std::size_t& index) {
    // Nine digits at most keep the value at or below 999999999, so the sum cannot overflow even
    // where size_t has 32 bits.
    if (token.empty() || token.size() > 9) return false;
    index = 0;
    for (const char c : token) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

// Offsets of a member's opening key quote and of its value's first byte; both stay kNone when no
// member matched.
struct Member {
    std::size_t key = kNone;
    std::size_t value = kNone;
};

/// The member named `token` of the object whose '{' is at `at`: its `occurrence`-th one, or the
/// last when that is negative.
Member FindMember(std::string_view text, std::size_t at, std::string_view token, int occurrence) {
    Member found;
    int seen = 0;
    ++at;
    for (;;) {
        at = SkipSpace(text, at);
        if (at >= text.size() || text[at] != '"') return found;
        const std::size_t key = at;
        const std::string name = ReadString(text, at);
        at = SkipSpace(text, at);
        if (at >= text.size() || text[at] != ':') return found;
        at = SkipSpace(text, at + 1);
        // The decoded name is put through Reader::Pointer to compare it with the token, which is
        // never unescaped here.
        if (Reader::Pointer(name) == token) {
            // Occurrences count from 0. With a negative one each match overwrites the last, so the
            // final duplicate wins.
            if (occurrence < 0 || seen == occurrence) found = {key, at};
            ++seen;
        }
        at = SkipSpace(text, SkipValue(text, at));
        if (at >= text.size() || text[at] != ',') return found;
        ++at;
    }
}

/// The start of element `index` of the array whose '[' is at `at`, or kNone.
std::size_t FindElement(std::string_view text, std::size_t at, std::size_t index) {
    ++at;
    for (std::size_t i = 0;; ++i) {
        at = SkipSpace(text, at);
        if (at >= text.size() || text[at] == ']') return kNone;
        if (i == index) return at;
        at = SkipSpace(text, SkipValue(text, at));
        if (at >= text.size() || text[at] != ',') return kNone;
        ++at;
    }
}

}  // namespace

// An offset past the end is clamped to it. Columns start at 1 and count bytes, so a tab is one
// column and a two-byte letter two: offset 4 in "ab\ncd" is column 2 of the second line.
TextPosition PositionOf(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    TextPosition position;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++position.line;
            lineStart = i + 1;
        }
    position.column = static_cast<int>(offset - lineStart) + 1;
    return position;
}

std::size_t OffsetOfPointer(std::string_view text, std::string_view pointer, PointerPart part,
                            int occurrence) {
    std::size_t at = SkipSpace(text, 0);
    const std::vector<std::string_view> tokens = Tokens(pointer);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (at >= text.size()) return at;
        const bool last = i + 1 == tokens.size();
        if (text[at] == '{') {
            // Only the last token honours `occurrence`; on the way down a repeated key means its
            // last member.
            const Member member = FindMember(text, at, tokens[i], last ? occurrence : -1);
            // A missing part yields the container that should hold it: in {"a": [1, 2]}, "/a/1"
            // gives 10, but "/a/5" gives 6, the array's bracket.
            if (member.value == kNone) return at;
            if (last && part == PointerPart::Key) return member.key;
            at = member.value;
        } else if (text[at] == '[') {
            std::size_t index = 0;
            if (!ParseIndex(tokens[i], index)) return at;
            const std::size_t element = FindElement(text, at, index);
            if (element == kNone) return at;
            at = element;
        } else {
            return at;  // a scalar has no parts
        }
    }
    return at;
}

// Offset of the first bracket that brings the number of open containers to `depth`: in [[],[[
// depth 3 is reached at offset 5, since the closed pair no longer counts. Depth 0, or one never
// reached, gives the text's size.
std::size_t OffsetOfDepth(std::string_view text, std::size_t depth) {
    std::size_t open = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            ReadString(text, at);
            continue;
        }
        if ((c == '{' || c == '[') && ++open == depth) return at;
        // The check keeps a stray closing bracket from wrapping the unsigned count below zero.
        if ((c == '}' || c == ']') && open > 0) --open;
        ++at;
    }
    return text.size();
}

std::size_t OffsetOfParseError(std::string_view text, std::size_t parserByte) {
    // The parser's byte counts from 1, and 0 is taken as the start of the text.
    const std::size_t offset = parserByte == 0 ? 0 : parserByte - 1;
    if (offset >= text.size()) return text.size();
    // The parser notices a bad word only at the byte after it ("tru," or "tru" at a line's
    // end; a string whose closing quote is missing at the line break): the word is the fault.
    const auto inWord = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '+' || c == '-';
    };
    // Walks back only when the fault lies just behind a word: for "[tru," with byte 5, offset 4 is
    // the comma and the result is 1, the 't'.
    if (inWord(text[offset]) || offset == 0 || !inWord(text[offset - 1])) return offset;
    std::size_t start = offset;
    while (start > 0 && inWord(text[start - 1])) --start;
    return start;
}

}  // namespace content_json
