#pragma once

#include <string>
#include <vector>

/// One fault in the content: the file, the place in it (a JSON pointer such as
/// "/trackSavedData/data/3/type"; "/" for the whole document) and what was expected there.
struct ContentError {
    std::string file;
    std::string path;
    std::string message;

    /// "file: path: message", with control characters of the file name escaped.
    std::string Text() const;
};

/// The faults found while loading content, in the order they were found, and the warnings:
/// content that plays, but not as its designer may think (a level bringing more items than its
/// room has places). Warnings never refuse content.
class ContentReport {
public:
    void Add(std::string file, std::string path, std::string message);
    void AddWarning(std::string file, std::string path, std::string message);

    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    const std::vector<ContentError>& Warnings() const { return warnings_; }
    /// One line per fault.
    std::string Text() const;
    /// One line per warning, each starting "warning: ".
    std::string WarningText() const;

private:
    std::vector<ContentError> errors_;
    std::vector<ContentError> warnings_;
};
