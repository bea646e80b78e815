// Starting a program on Windows: CreateProcess with pipes for standard
// output and standard error, each read to its end (standard error on a
// thread of its own, so that neither pipe can fill and stall the program),
// and a command line that the C runtime's argument parsing turns back into
// exactly the argument texts given.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "tests/cli/program_start.hpp"

namespace altfil::testing {
namespace {

// One argument as the Microsoft C runtime reads it back: without quotes if
// it is not empty and has no blank, tab, newline or quote; otherwise in
// quotes, where backslashes before a quote (or before the closing quote) are
// doubled and the quote itself is escaped. Other backslashes stand as they
// are.
std::string quoted(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
        return argument;
    }
    std::string text = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            text.append(2 * backslashes + 1, '\\');
        } else {
            text.append(backslashes, '\\');
        }
        backslashes = 0;
        text += c;
    }
    text.append(2 * backslashes, '\\');
    text += '"';
    return text;
}

std::string command_line(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& argument : command) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quoted(argument);
    }
    return line;
}

class handle {
public:
    explicit handle(HANDLE h = nullptr) noexcept : h_(h) {}
    handle(const handle&) = delete;
    handle& operator=(const handle&) = delete;
    ~handle() { reset(); }
    HANDLE get() const noexcept { return h_; }
    HANDLE* out() noexcept { return &h_; }
    void reset() noexcept {
        if (h_ != nullptr && h_ != INVALID_HANDLE_VALUE) {
            CloseHandle(h_);
        }
        h_ = nullptr;
    }

private:
    HANDLE h_;
};

// A pipe whose write end the child inherits.
void make_pipe(handle& read_end, handle& write_end) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (CreatePipe(read_end.out(), write_end.out(), &inherited, 0) == 0 ||
        SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0) == 0) {
        throw std::runtime_error("CreatePipe failed");
    }
}

struct pipe_reader {
    HANDLE pipe;
    std::string text;
};

void read_to_end(pipe_reader& reader) {
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(reader.pipe, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
        reader.text.append(buffer, n);
    }
}

DWORD WINAPI read_on_thread(LPVOID reader) {
    read_to_end(*static_cast<pipe_reader*>(reader));
    return 0;
}

}  // namespace

program_run start_and_capture(const std::vector<std::string>& command) {
    handle out_read;
    handle out_write;
    handle err_read;
    handle err_write;
    make_pipe(out_read, out_write);
    make_pipe(err_read, err_write);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = out_write.get();
    startup.hStdError = err_write.get();
    std::string line = command_line(command);
    PROCESS_INFORMATION started{};
    // Under wine, with many processes starting at once, CreateProcess now and
    // then fails with ERROR_INTERNAL_ERROR and succeeds when tried again.
    BOOL ok = FALSE;
    DWORD error = 0;
    for (int attempt = 1; attempt <= 5 && ok == 0; ++attempt) {
        ok = CreateProcessA(command[0].c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &started);
        if (ok == 0) {
            error = GetLastError();
            if (error != ERROR_INTERNAL_ERROR) {
                break;
            }
            Sleep(static_cast<DWORD>(100 * attempt));
        }
    }
    // Only the child holds the write ends now, so the reads end when it does.
    out_write.reset();
    err_write.reset();
    if (ok == 0) {
        throw std::runtime_error("cannot start " + command[0] + " (error " + std::to_string(error) + ")");
    }
    const handle process(started.hProcess);
    const handle thread(started.hThread);

    pipe_reader err{err_read.get(), {}};
    const handle err_thread(CreateThread(nullptr, 0, read_on_thread, &err, 0, nullptr));
    if (err_thread.get() == nullptr) {
        TerminateProcess(process.get(), 1);
        throw std::runtime_error("CreateThread failed");
    }
    pipe_reader out{out_read.get(), {}};
    read_to_end(out);
    WaitForSingleObject(err_thread.get(), INFINITE);
    WaitForSingleObject(process.get(), INFINITE);

    DWORD code = 0;
    program_run run;
    run.standard_output = std::move(out.text);
    run.standard_error = std::move(err.text);
    run.exit_status = GetExitCodeProcess(process.get(), &code) != 0 ? static_cast<int>(code) : -1;
    return run;
}

}  // namespace altfil::testing
