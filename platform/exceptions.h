// Exceptions through which the platform reports file and archive failures.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A drawing or other archive could not be read or written as expected.
class CArchiveException : public std::runtime_error {
public:
    // tooLarge: reading would fill more memory than the program allows itself.
    enum Cause { generic, badClass, badIndex, endOfFile, tooLarge };

    explicit CArchiveException(Cause cause, std::string what = {});
    Cause cause() const { return m_cause; }
    // What went wrong in the reader's words ("entity layer check"); empty when only the
    // cause is known.
    const std::string& detail() const { return m_detail; }

private:
    Cause m_cause;
    std::string m_detail;
};

// A file could not be opened, read, written or closed.
class CFileException : public std::runtime_error {
public:
    enum Cause { generic, fileNotFound, accessDenied, diskFull, endOfFile };

    CFileException(Cause cause, std::filesystem::path path, std::string what = {}, int osError = 0);
    // The cause that an errno value of a failed file call stands for.
    static Cause CauseFromErrno(int error);
    Cause cause() const { return m_cause; }
    const std::filesystem::path& path() const { return m_path; }
    // The errno value of the failed call; 0 when the failure did not come from the system.
    int osError() const { return m_osError; }

private:
    Cause m_cause;
    std::filesystem::path m_path;
    int m_osError;
};

// Throws the CFileException of the errno that a failed file call (operation) left, on path.
[[noreturn]] void ThrowFromErrno(const std::filesystem::path& path, const char* operation);

// A value read from a file is outside the range its use allows (a negative index).
class CInvalidArgException : public std::invalid_argument {
public:
    explicit CInvalidArgException(const std::string& what) : std::invalid_argument(what) {}
};
