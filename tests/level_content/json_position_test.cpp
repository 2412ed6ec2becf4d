/*
 * Checks how a fault in a JSON text is traced to a line and column. A pointer or a nesting depth
 * becomes an offset, the offset becomes a place counted from 1:1, and the reader's faults carry
 * such places into a report that editors can read. One document of awkward keys and strings serves
 * the pointer cases, and its prefixes serve as damaged text.
 */
#include "level_content/json_position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_content/content_reader.h"
#include "level_content/content_report.h"

namespace {

using content_json::OffsetOfPointer;
using content_json::PointerPart;
using content_json::PositionOf;

// Writes the place as line:column, so that a failed comparison shows both numbers at once.
std::string Place(std::string_view text, std::size_t offset) {
    const auto position = PositionOf(text, offset);
    return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// Keys with escapes, a key twice, strings holding brackets and quotes, arrays in arrays.
constexpr std::string_view kDocument = R"({
  "a/b": {"x~y": 1, "say \"}]\"": [10, [20, 21], {"deep": true}]},
  "caf\u00e9": "[not, an array]",
  "twice": 1, "twice": 2,
  "list": [ "one" ,"two",
            3 ]
})";

TEST(JsonPosition, APointerLeadsToItsValueOrKey) {
    struct Case {
        const char* pointer;
        PointerPart part;
        // Which of several equal keys is meant, counted from 0; -1 asks for none in particular.
        int occurrence;
        const char* place;
    };
    // In a pointer, ~1 stands for a slash and ~0 for a tilde, so /a~1b is the key "a/b": its key
    // begins at column 3 and its value at column 10. The list has three entries, so /list/3 finds
    // nothing and falls back to the list's own bracket at 5:11.
    const std::vector<Case> cases = {
        {"", PointerPart::Value, -1, "1:1"},
        {"/", PointerPart::Value, -1, "1:1"},
        {"/a~1b", PointerPart::Value, -1, "2:10"},
        {"/a~1b", PointerPart::Key, -1, "2:3"},
        {"/a~1b/x~0y", PointerPart::Value, -1, "2:18"},
        // A key as Reader::Pointer writes it: the parser's decoded text, "~" and "/" escaped.
        {"/a~1b/say \"}]\"/1/1", PointerPart::Value, -1, "2:45"},
        {"/a~1b/say \"}]\"/2/deep", PointerPart::Value, -1, "2:59"},
        {"/caf\xc3\xa9", PointerPart::Key, -1, "3:3"},
        // The parser keeps a repeated key's last value; a fault of the key names which one.
        {"/twice", PointerPart::Value, -1, "4:24"},
        {"/twice", PointerPart::Key, 0, "4:3"},
        {"/twice", PointerPart::Key, 1, "4:15"},
        {"/list/1", PointerPart::Value, -1, "5:20"},
        {"/list/2", PointerPart::Value, -1, "6:13"},
        // What is not there: the deepest part found.
        {"/list/3", PointerPart::Value, -1, "5:11"},
        {"/list/x", PointerPart::Value, -1, "5:11"},
        {"/missing/0", PointerPart::Value, -1, "1:1"},
        {"/twice/0", PointerPart::Value, -1, "4:24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        EXPECT_EQ(Place(kDocument, OffsetOfPointer(kDocument, c.pointer, c.part, c.occurrence)),
                  c.place);
    }
}

TEST(JsonPosition, DamagedOrCutTextNeverReadsPastItsEnd) {
    // Every prefix of the document, and the pointers into it: whatever is found lies in it.
    for (std::size_t size = 0; size <= kDocument.size(); ++size) {
        // The cuts fall inside strings, escapes and numbers too, and size 0 gives an empty text.
        // An offset equal to the size is allowed, as it means the end.
        const std::string_view cut = kDocument.substr(0, size);
        for (const char* pointer : {"/a~1b/say \"}]\"/2/deep", "/list/2", "/twice", "/caf\xc3\xa9"})
            EXPECT_LE(OffsetOfPointer(cut, pointer, PointerPart::Key), size);
        EXPECT_LE(content_json::OffsetOfDepth(cut, 3), size);
    }
    // The root is depth 1, the object under "a/b" 2, the array in it 3 and [20 the first at 4. The
    // brackets inside the key string must not count.
    EXPECT_EQ(content_json::OffsetOfDepth(kDocument, 4), kDocument.find("[20"));
    EXPECT_EQ(Place("ab\ncd", 99), "2:3");  // the end of the text
}

TEST(JsonPosition, ReaderFaultsCarryTheirPlace) {
    struct Case {
        const char* text;
        const char* place;
        const char* message;
    };
    // In the nesting case the object is depth 1 and the first array, at column 7, depth 2. Column
    // 38 thus opens depth 33, the first one past the limit.
    const std::vector<Case> cases = {
        {"{\n  \"a\": 1,\n}", "3:1", "unexpected '}'"},
        {"{\"a\": tru\n}", "1:7", "invalid literal"},
        {"{\"a\": \"open\n}", "1:8", "invalid string"},
        {"{\"a\": ", "1:7", "unexpected end of input"},
        {"", "1:1", "unexpected end of input"},
        {"{\"a\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}", "1:38",
         "nested at most 32"},
        {"{\"k\": 1,\n \"k\": 2}", "2:2", "each key once"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContentReport report;
        {
            // The reader lives only within this block, so afterwards the report alone must hold
            // the fault.
            content_json::Reader reader("f.json", report);
            reader.ParseText(c.text);
        }
        // Exactly one fault, with nothing added in its wake; the assertion also guards the index
        // below.
        ASSERT_EQ(report.Errors().size(), 1u) << report.Text();
        const ContentError& fault = report.Errors()[0];
        EXPECT_EQ(std::to_string(fault.line) + ":" + std::to_string(fault.column), c.place);
        EXPECT_NE(fault.message.find(c.message), std::string::npos) << fault.message;
        // The parser's own "line 3, column 1" is left out: the place is the report's.
        EXPECT_EQ(fault.message.find("column"), std::string::npos) << fault.message;
    }
}

TEST(JsonPosition, ReportLinesHaveTheFormEditorsRead) {
    ContentReport report;
    report.Add("levels/a.json", "/trackSavedData", "expected 3, got 4", 6, 22);
    // Added without a place or a pointer, this one prints as 1:1 and "/".
    report.Add("levels", "", "expected a readable folder");
    // The line break in the file name is written out as an escape, so that the entry stays on a
    // single line.
    report.Warn("rooms/b\n.json", "/places", "few places", 3, 5);
    EXPECT_EQ(report.Text(),
              "levels/a.json:6:22: error: /trackSavedData: expected 3, got 4\n"
              "levels:1:1: error: /: expected a readable folder\n"
              "rooms/b\\u000a.json:3:5: warning: /places: few places\n");
    EXPECT_TRUE(ContentReport().Ok());
    ContentReport warned;
    warned.Warn("f", "/", "w");
    // A warning alone does not make a report fail.
    EXPECT_TRUE(warned.Ok());
}

}  // namespace
