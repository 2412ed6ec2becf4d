#pragma once

#include <string>
#include <vector>

/// One fault in the content: the file, the place in it (a JSON pointer such as
/// "/trackSavedData/data/3/type"; "/" for the whole document), what was expected there, and
/// where the place is in the file's text.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;
    /// From 1; 0 while the place has not been found in the text (LocateFaults finds it).
    int line = 0;
    int column = 0;

    /// "file:line:column: error: path: message" (or "warning"), the form compilers use, so
    /// editors, vim's quickfix and CI annotations can jump to it; control characters of the file
    /// name escaped. A place not found is shown as 1:1.
    std::string Text(const char* severity = "error") const;
};

/// The faults found while loading content, in the order they were found, and the warnings:
/// things that load and play but that a designer should look at.
class ContentReport {
public:
    void Add(std::string file, std::string path, std::string message, int line = 0, int column = 0);
    void Warn(std::string file, std::string path, std::string message, int line = 0,
              int column = 0);

    /// True when there is no fault; warnings do not count.
    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    const std::vector<ContentError>& Warnings() const { return warnings_; }
    /// For LocateFaults, which fills in the places.
    std::vector<ContentError>& Errors() { return errors_; }
    std::vector<ContentError>& Warnings() { return warnings_; }
    /// One line per fault, then one per warning.
    std::string Text() const;

private:
    std::vector<ContentError> errors_;
    std::vector<ContentError> warnings_;
};
