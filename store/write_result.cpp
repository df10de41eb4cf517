/*
 * Puts a failed write into words for the user; both texts are empty on success.
 */
#include "write_result.h"

#include <cstring>

std::string WriteResult::Reason() const
{
    // strerror gives text for 0 too, so success is answered here.
    return error_ == 0 ? std::string() : std::string(std::strerror(error_));
}

std::string WriteResult::Message() const
{
    if (Ok()) return {};
    return "Vokabo could not save your progress to " + file_ + ": " + Reason() +
           ". What was saved before is kept; free some space on the drive (or make the data folder "
           "writable) and try again.";
}
