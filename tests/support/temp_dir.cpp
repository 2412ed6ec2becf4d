/*
 * Creates a uniquely named folder with mkdtemp, which rewrites the X's of the pattern in place,
 * and deletes the tree on destruction, ignoring filesystem errors.
 */
#include "support/temp_dir.h"

#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "clubdoor-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
