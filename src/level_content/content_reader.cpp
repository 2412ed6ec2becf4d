/*
 * Turns JSON text into a document and its problems into faults with a line and column. Parse and
 * ParseText both store the text in text_ and hand over to ParseKept, where KeyTracker follows the
 * parser's events. The value checks run later, on the parsed document, and report through Fail.
 * All these faults meet in FailAtOffset, which counts them and stops listing at a cap, and the
 * destructor reports the surplus. Positions are looked up in text_, so it has to stay unchanged
 * while the document is being checked.
 */
#include "level_content/content_reader.h"

#include <cstdio>
#include <map>

#include "level_content/content_source.h"
#include "level_content/json_position.h"

namespace content_json {
namespace {

std::string Escaped(unsigned char c) {
    char code[8];
    std::snprintf(code, sizeof code, "\\u%04x", c);
    return code;
}

// A number as a message shows it: "2.5", "1000".
std::string Shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

/// The parser's message without its "[json.exception...] parse error at line 3, column 7: "
/// prefix: the line and column are the report's own.
std::string ParseErrorMessage(const std::string& what) {
    // The search for ": " starts at ", column ", so an earlier colon in the prefix is not taken
    // for its end. A message without that marker is returned whole.
    const std::size_t column = what.find(", column ");
    const std::size_t start = column == std::string::npos ? column : what.find(": ", column);
    return start == std::string::npos ? what : what.substr(start + 2);
}

/// Stops a parse that nests too deep; caught in ParseText.
struct TooDeep {};

/// Follows the parser's events to find duplicate keys and their JSON pointers: one frame per
/// open container, holding the key or index of the child being read and, for an object, the
/// keys seen so far.
class KeyTracker {
public:
    explicit KeyTracker(Reader& reader) : reader_(reader) {}

    bool Event(int /*depth*/, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The parent's index has to advance before the new frame is pushed, as StartValue
                // works on the innermost frame.
                StartValue();
                // With 32 containers open, the 33rd throws before it gets a frame. The exception
                // leaves json::parse and ends the parse.
                if (frames_.size() == content_limits::kJsonDepth) throw TooDeep{};
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case json::parse_event_t::key: {
                if (frames_.empty() || !parsed.is_string()) break;
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                // The count before the increment is 0 for a first sighting, which is fine. The
                // second sighting gives 1, which is also its occurrence number counted from 0, so
                // the fault points at the repeat and not at the first key.
                if (const int earlier = top.keys[top.key]++; earlier > 0)
                    reader_.FailAtKey(
                        PointerOfTop(),
                        "expected each key once in an object, got " + Quote(top.key) + " again",
                        earlier);
                break;
            }
            case json::parse_event_t::value:
                StartValue();
                break;
        }
        // False would make the parser drop the value. A repeated key is therefore reported while
        // the parse goes on, and the caller still gets a document.
        return true;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;                // of the next element, in an array
        std::string key;                  // being read, in an object
        std::map<std::string, int> keys;  // how many times each was seen
    };

    // Only arrays count here; in an object the key event has already recorded which child comes
    // next. The root value has no frame around it.
    void StartValue() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // Joins one token per open container, outermost first. StartValue has already moved an array's
    // index past the child being read, hence the minus one: a second "b" in {"a":[{"b":1,"b":2}]}
    // gives "/a/0/b".
    std::string PointerOfTop() const {
        std::string pointer;
        for (const Frame& frame : frames_)
            pointer +=
                "/" + (frame.array ? std::to_string(frame.index - 1) : Reader::Pointer(frame.key));
        return pointer;
    }

    Reader& reader_;
    std::vector<Frame> frames_;
};

}  // namespace

std::string Quote(std::string_view text, std::size_t maxBytes) {
    // The limit counts bytes of the input, not of the escaped result. If a two-byte character sits
    // at bytes 39 and 40 and the limit is 40, text[40] is a continuation byte, so end drops to 39
    // and the whole character is left out.
    std::size_t end = std::min(text.size(), maxBytes);
    // Not in the middle of a UTF-8 sequence: step back over continuation bytes.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < end; ++i) {
        // A plain char may be signed, and UTF-8 bytes from 0x80 up would then be negative and pass
        // for control characters.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\')
            quoted += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c == 0x7F)
            quoted += Escaped(c);
        else
            quoted += static_cast<char>(c);
    }
    quoted += end < text.size() ? "...\"" : "\"";
    return quoted;
}

// Strings are shortened by Quote and containers are summed up, so a message stays short whatever
// the value holds.
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the string " + Quote(value.get_ref<const std::string&>());
        case json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case json::value_t::object:
            return "an object";
        default:
            return "the number " + value.dump();
    }
}

std::string Join(const std::vector<std::string>& words, const std::string& separator) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? separator : "") + words[i];
    return text;
}

std::optional<json> Reader::Parse(const std::filesystem::path& path, std::size_t maxBytes,
                                  const std::filesystem::path& folder) {
    std::string fault;
    const auto text = content_source::ReadFile(path, folder, maxBytes, fault);
    if (!text) {
        Fail("", fault);
        return std::nullopt;
    }
    // Stored before parsing because KeyTracker reports repeated keys during the parse, and their
    // positions are looked up in this text.
    text_ = std::move(*text);
    return ParseKept();
}

std::optional<json> Reader::ParseText(std::string_view text) {
    text_ = std::string(text);
    return ParseKept();
}

std::optional<json> Reader::ParseKept() {
    KeyTracker keys(*this);
    try {
        return json::parse(text_.begin(), text_.end(),
                           [&keys](int depth, json::parse_event_t event, json& parsed) {
                               return keys.Event(depth, event, parsed);
                           });
    } catch (const json::parse_error& error) {
        // parse_error derives from json::exception, so its handler has to come first. It carries
        // the byte where parsing stopped; the general handler has no such position and files its
        // fault under the root pointer.
        FailAtOffset("", "expected valid JSON: " + ParseErrorMessage(error.what()),
                     OffsetOfParseError(text_, error.byte));
    } catch (const json::exception& error) {
        Fail("", std::string("expected valid JSON: ") + error.what());
    } catch (const TooDeep&) {
        FailAtOffset("",
                     "expected JSON nested at most " + std::to_string(content_limits::kJsonDepth) +
                         " deep; it is deeper",
                     OffsetOfDepth(text_, content_limits::kJsonDepth + 1));
    }
    return std::nullopt;
}

// The surplus is known only when the reader goes away, so the report must outlive the reader and
// is complete only after that. With 103 faults the line says 3 more. It goes straight to the
// report, as Fail would drop it for being past the cap.
Reader::~Reader() {
    if (faults_ > content_limits::kListedFaultsPerFile)
        report_.Add(file_, "",
                    "and " + std::to_string(faults_ - content_limits::kListedFaultsPerFile) +
                        " more faults not listed");
}

void Reader::Fail(const std::string& path, std::string message) {
    // Past the listed faults nothing is looked up: a file of many faults stays quick to report.
    const bool listed = faults_ < content_limits::kListedFaultsPerFile;
    FailAtOffset(path, std::move(message),
                 text_.empty() || !listed ? std::string::npos : OffsetOfPointer(text_, path));
}

// Looks up the key instead of its value, since a repeated or unknown key is itself the fault.
void Reader::FailAtKey(const std::string& path, std::string message, int occurrence) {
    const bool listed = faults_ < content_limits::kListedFaultsPerFile;
    FailAtOffset(path, std::move(message),
                 text_.empty() || !listed
                     ? std::string::npos
                     : OffsetOfPointer(text_, path, PointerPart::Key, occurrence));
}

void Reader::FailAtOffset(const std::string& path, std::string message, std::size_t offset) {
    // Counts first, so the 100th fault is still added and the 101st is only counted. The callers
    // test faults_ < 100 before this increment, which draws the line at the same fault.
    if (++faults_ > content_limits::kListedFaultsPerFile) return;
    const TextPosition position =
        offset == std::string::npos ? TextPosition{} : PositionOf(text_, offset);
    report_.Add(file_, path, std::move(message), position.line, position.column);
}

std::string Reader::Pointer(const std::string& key) {
    // A key is content too: a long one is cut (on a character boundary) to keep lines short.
    constexpr std::size_t kShownBytes = 64;
    std::size_t end = std::min(key.size(), kShownBytes);
    if (end < key.size())
        while (end > 0 && (static_cast<unsigned char>(key[end]) & 0xC0) == 0x80) --end;
    // Escaping in a single pass keeps the "~" of a fresh "~1" from being escaped again: the key
    // "a/b~c" becomes "a~1b~0c".
    std::string token;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = key[i];
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            token += Escaped(static_cast<unsigned char>(c));
        else
            token += c;
    }
    if (end < key.size()) token += "...";
    return token;
}

std::optional<std::string> Reader::Name(const json& value, const std::string& path) {
    // String has already reported a wrong type, an empty string or one too long, so nothing is
    // added here for those. Bytes from 0x80 up pass the loop, which lets names hold UTF-8 letters.
    auto name = String(value, path);
    if (!name) return std::nullopt;
    for (const char c : *name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            Fail(path, "expected a name without control characters, got " + Quote(*name));
            return std::nullopt;
        }
    return name;
}

bool Reader::Array(const json& value, const std::string& path, std::size_t maxCount,
                   const std::string& what, bool allowEmpty) {
    if (!value.is_array() || (!allowEmpty && value.empty())) {
        // "an array of places" becomes "a non-empty array of places".
        const bool article = what.rfind("an ", 0) == 0;
        Fail(path, "expected " + (allowEmpty || !article ? what : "a non-empty " + what.substr(3)) +
                       ", got " + Describe(value));
        return false;
    }
    // An array over the limit is refused whole, not cut to the first maxCount elements.
    if (value.size() > maxCount) {
        Fail(path, "expected at most " + std::to_string(maxCount) + " in " + what + ", got " +
                       std::to_string(value.size()));
        return false;
    }
    return true;
}

std::optional<float> Reader::NumberIn(const json& value, const std::string& path, float min,
                                      float max, const std::string& what) {
    const auto number = Number(value, path);
    if (!number) return std::nullopt;
    // Both ends are allowed. The value was narrowed to float like the bounds, so 0.2 in a file
    // meets a minimum of 0.2f exactly; as a double it would fall just below it.
    if (*number < min || *number > max) {
        Fail(path, "expected " + what + " from " + Shown(min) + " to " + Shown(max) + ", got " +
                       Shown(*number));
        return std::nullopt;
    }
    return number;
}

std::optional<int> Reader::IntIn(const json& value, const std::string& path, int min, int max) {
    // Int refuses a number written with a fraction, even 5.0, and one beyond 32 bits, so the range
    // test works on an exact value.
    const auto number = Int(value, path);
    if (!number) return std::nullopt;
    if (*number < min || *number > max) {
        Fail(path, "expected an integer from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", got " + std::to_string(*number));
        return std::nullopt;
    }
    return number;
}

}  // namespace content_json
