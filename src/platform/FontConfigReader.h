#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own while the program goes on with
// its start; Wait returns once it has been read. Reading it takes longer than anything else
// before the first frame, and the first text measured needs it. Without fontconfig it does
// nothing.
class TFontConfigReader {
public:
    TFontConfigReader();
    ~TFontConfigReader();
    TFontConfigReader(const TFontConfigReader&) = delete;
    TFontConfigReader& operator=(const TFontConfigReader&) = delete;

    void Wait();

private:
    std::thread Reader;
};
