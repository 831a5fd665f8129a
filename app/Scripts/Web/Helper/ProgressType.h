// What the waiting overlay shows under its text while a request runs.
#pragma once

enum class ProgressType {
    None = 0,
    DownloadProgress = 1,
    UploadProgress = 2,
};
