// Planning a batch: the files, which are current, the workers' jobs, and the records in order.
#include "cli/batch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <thread>

#include "cli/atomic_file.h"
#include "cli/batch_progress.h"
#include "cli/batch_worker.h"
#include "cli/file_uri.h"
#include "cli/render_command.h"
#include "cli/thumbnail.h"
#include "cli/thumbnail_cache.h"
#include "prismet/image.h"
#include "prismet/thumbnail.h"
#include "prismet_version.h"

namespace prismet {

namespace {

namespace fs = std::filesystem;

// Prints the message and returns exit status 2, so that a caller can report and leave in one
// statement.
int fail(const std::string& text) {
    std::fprintf(stderr, "prismet-render: %s\n", text.c_str());
    return 2;
}

// One input: a model file, or a path that could not be searched.
struct Entry {
    // The file, or the folder whose search failed when `problem` is set.
    std::string path;
    std::string problem;  // set: fails with this message
};

// Adds the model files below the folder. An error in opening or stepping through it ends the
// search, but what was found until then is still added, followed by one entry that carries the
// error and so counts as a failed file.
void addFolder(const std::string& folder, std::vector<Entry>& entries) {
    std::vector<std::string> found;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::none, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Kept apart from `error`, which ends the loop: an entry whose type cannot be read is
        // skipped and the search goes on.
        std::error_code typeError;
        if (isModelFileName(it->path().filename().string()) && it->is_regular_file(typeError)) {
            found.push_back(it->path().string());
        }
    }
    // A directory is listed in no particular order; sorting makes the order of the records
    // repeatable.
    std::sort(found.begin(), found.end());
    for (auto& path : found) entries.push_back(Entry{std::move(path), {}});
    if (error) {
        entries.push_back(Entry{folder, "cannot search the folder '" + folder + "': " + error.message()});
    }
}

// Turns the arguments into entries in the order given. A path named twice is kept twice.
std::vector<Entry> gatherEntries(const std::vector<std::string>& paths) {
    std::vector<Entry> entries;
    bool stdinRead = false;
    for (const std::string& path : paths) {
        if (path == "-") {
            // The list on standard input can be read only once, so a second "-" adds nothing.
            if (stdinRead) continue;
            stdinRead = true;
            for (std::string line; std::getline(std::cin, line);) {
                // A list with CRLF line ends leaves a carriage return on each line; a line of
                // nothing else becomes empty and is dropped.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // Lines are taken as files without a look at the disk: a folder named in the list
                // is not searched, and plan() fails it as not a regular file.
                if (!line.empty()) entries.push_back(Entry{line, {}});
            }
            continue;
        }
        std::error_code error;
        if (fs::is_directory(path, error)) {
            addFolder(path, entries);
        } else {
            // A path that is missing or cannot be examined also comes here, and plan() gives the
            // reason when its stat() fails.
            entries.push_back(Entry{path, {}});
        }
    }
    return entries;
}

// The outcome of one entry, as recordLine() prints it. `status` is "done", "current" or "failed",
// and Batch::record() counts by it.
struct Record {
    std::string path;
    std::string status;
    std::string message;
    std::string thumbnail;
    std::string facts;  // a JSON object, or empty for null
    double milliseconds = 0;
};

std::string recordLine(const Record& record) {
    nlohmann::ordered_json j;
    j["path"] = record.path;
    j["status"] = record.status;
    j["message"] = record.message;
    // A default-made JSON value is null, so a record without a thumbnail says null and not an
    // empty string.
    j["thumbnail"] =
        record.thumbnail.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(record.thumbnail);
    j["facts"] = record.facts.empty() ? nlohmann::ordered_json()
                                      : nlohmann::ordered_json::parse(record.facts, nullptr, false);
    j["ms"] = std::llround(record.milliseconds);
    // The indent of -1 keeps the object on one line, as JSON Lines needs. A path may hold bytes
    // that are not UTF-8; they are replaced, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

// No more workers than files, cores or the number asked for, and at least one. With 3 files, 8
// wanted and 4 cores, `most` is 4 and the result is 3; with no files it is 1.
int workerCount(std::size_t files, int wanted) {
    const int most = wanted > 0 ? std::min(wanted, usableCores()) : usableCores();
    return static_cast<int>(std::clamp<std::size_t>(files, 1, static_cast<std::size_t>(most)));
}

// Takes each entry to exactly one record. plan() either records the outcome itself or returns a
// job, which waits in `jobs_` until the pool answers and finish() turns the answer into a record.
// Workers answer in any order; record() puts the output back into the order of the entries.
class Batch {
public:
    Batch(const BatchRequest& request, std::string cacheRoot, mode_t outputMode)
        : request_(request), cacheRoot_(std::move(cacheRoot)), outputMode_(outputMode) {}

    int run(const std::vector<Entry>& entries);

private:
    // Decides what becomes of an entry: a record now, or a job for a worker.
    std::optional<BatchJob> plan(std::size_t index, const Entry& entry);
    void finish(std::size_t index, const BatchAnswer& answer, double milliseconds);
    void record(std::size_t index, Record record);
    std::string failMarkPath(const BatchJob& job) const;
    void writeFailMark(const BatchJob& job);

    // A reference, so the request must outlive the batch.
    const BatchRequest& request_;
    std::string cacheRoot_;  // empty: into request_.outputDir
    // Set by run() when the cache is used; it stays empty with an output folder, where no failure
    // marks are kept.
    std::string failFolder_;
    mode_t outputMode_;
    std::map<std::size_t, BatchJob> jobs_;   // by index, the jobs in the workers' hands
    std::map<std::size_t, Record> waiting_;  // finished, not yet printed
    // Also the index of the record to be printed next.
    std::size_t printed_ = 0;
    // File names already taken in the output folder, to refuse a second file of the same name.
    std::set<std::string> outputNames_;
    std::size_t done_ = 0, current_ = 0, failed_ = 0;
    // Set when a record could not be written. No more are printed then, but the remaining files
    // are still processed and run() returns 2 at the end.
    bool outputBroken_ = false;
};

// The mark has the same hashed name as the thumbnail would have, in another folder, so each input
// has one mark.
std::string Batch::failMarkPath(const BatchJob& job) const {
    return failFolder_ + '/' + md5Hex(job.stamp.uri) + ".png";
}

// Either records the entry's outcome and returns nothing, or returns a job for which the caller
// must see that finish() is called. An index left without a record would hold back all records
// after it.
std::optional<BatchJob> Batch::plan(std::size_t index, const Entry& entry) {
    const double kNone = 0;
    if (!entry.problem.empty()) {
        record(index, Record{entry.path, "failed", entry.problem, {}, {}, kNone});
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(entry.path.c_str(), &info) != 0) {
        record(index, Record{entry.path,
                             "failed",
                             "cannot open '" + entry.path + "': " + std::strerror(errno),
                             {},
                             {},
                             kNone});
        return std::nullopt;
    }
    // stat() follows symbolic links, so a link to a model passes, while a folder, pipe or device
    // is refused before a worker could hang on it.
    if (!S_ISREG(info.st_mode)) {
        record(index,
               Record{entry.path, "failed", "'" + entry.path + "' is not a regular file", {}, {}, kNone});
        return std::nullopt;
    }
    BatchJob job;
    job.input = entry.path;
    // Time and size are taken before a worker opens the file: if it changes while being drawn, the
    // thumbnail carries the stamp of the earlier state.
    job.stamp =
        ThumbnailStamp{fileUri(absoluteFilePath(entry.path)), static_cast<std::int64_t>(info.st_mtime),
                       static_cast<std::uint64_t>(info.st_size)};
    job.size = request_.size;
    job.samples = request_.samples;
    job.up = request_.up;
    if (cacheRoot_.empty()) {
        // The model's extension stays in the name, so part.stl and part.obj give part.stl.png and
        // part.obj.png and do not collide.
        const std::string name = fs::path(entry.path).filename().string() + ".png";
        job.output = request_.outputDir + '/' + name;
        job.mode = outputMode_;
        // insert() reports false for a name already taken, be it from another folder or the same
        // path given twice. The first file keeps the name even if it fails.
        if (!outputNames_.insert(name).second) {
            record(index, Record{entry.path,
                                 "failed",
                                 "another file named '" + fs::path(entry.path).filename().string() +
                                     "' was given before: its thumbnail would replace that one",
                                 {},
                                 {},
                                 kNone});
            return std::nullopt;
        }
        return job;
    }
    job.output = cacheRoot_ + '/' + cacheSizeFolder(request_.size) + '/' + md5Hex(job.stamp.uri) + ".png";
    job.mode = 0600;
    // A thumbnail with this file's stamp needs no worker. This comes before the look at the
    // failure mark, so a current thumbnail wins over a mark.
    if (thumbnailIsCurrent(job.output, job.stamp)) {
        record(index, Record{entry.path, "current", {}, job.output, {}, kNone});
        return std::nullopt;
    }
    const std::string mark = failMarkPath(job);
    // The mark carries the stamp of the file that failed, so a file changed since then no longer
    // matches and is tried again.
    if (thumbnailIsCurrent(mark, job.stamp)) {
        record(index,
               Record{entry.path,
                      "failed",
                      "it failed before and has not changed since (the failure mark is '" + mark + "')",
                      {},
                      {},
                      kNone});
        return std::nullopt;
    }
    return job;
}

// Remembers a failure as a PNG in the fail folder. The picture is one transparent pixel; what
// counts are the texts with the job's stamp, which plan() checks on a later run.
void Batch::writeFailMark(const BatchJob& job) {
    Image blank;
    blank.width = 1;
    blank.height = 1;
    blank.channels = 4;
    blank.pixels.assign(4, 0);
    std::vector<std::uint8_t> png;
    std::string error;
    if (!encodePngFile(blank, png, &error) || !addPngTexts(png, thumbnailTexts(job.stamp))) return;
    // Without the mark the file is only tried again next time.
    writeFileAtomically(failMarkPath(job), png, 0600, error);
}

// Records a worker's answer. The index must be in `jobs_`: run() puts each job there before it can
// be answered.
void Batch::finish(std::size_t index, const BatchAnswer& answer, double milliseconds) {
    const auto found = jobs_.find(index);
    const BatchJob& job = found->second;
    // A success removes the mark of an earlier failure, and a failure writes one. With an output
    // folder there are no marks.
    if (!cacheRoot_.empty()) {
        if (answer.done) {
            ::unlink(failMarkPath(job).c_str());
        } else {
            writeFailMark(job);
        }
    }
    // The facts go in for a failed file too, since a model may be readable and still give no
    // thumbnail.
    record(index, Record{job.input, answer.done ? "done" : "failed", answer.message,
                         answer.done ? job.output : std::string(), answer.facts, milliseconds});
    // Erased last, because `job` refers into this map entry.
    jobs_.erase(found);
}

// Counts the outcome and prints all records whose turn has come.
void Batch::record(std::size_t index, Record record) {
    if (record.status == "done") {
        ++done_;
    } else if (record.status == "current") {
        ++current_;
    } else {
        ++failed_;
    }
    waiting_.emplace(index, std::move(record));
    // Prints as long as the next index is present. If records arrive for 2, 1 and 0, the first two
    // wait; the arrival of 0 prints 0, 1 and 2 and leaves `printed_` at 3.
    for (auto next = waiting_.find(printed_); next != waiting_.end(); next = waiting_.find(printed_)) {
        if (!outputBroken_) {
            const std::string line = recordLine(next->second);
            // Flushed after each record, so that a reader of the pipe gets it at once and a failed
            // write is noticed here.
            outputBroken_ =
                std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0;
        }
        waiting_.erase(next);
        ++printed_;
    }
}

int Batch::run(const std::vector<Entry>& entries) {
    if (!cacheRoot_.empty()) {
        // The version is part of the folder's name, so another version does not see these marks
        // and tries the files again.
        failFolder_ = cacheRoot_ + "/fail/prismet-" + PRISMET_VERSION;
        std::string error;
        // Folders are made before the pool exists, so a failure here leaves no processes to end.
        if (!makeFolders(cacheRoot_ + '/' + cacheSizeFolder(request_.size), error) ||
            !makeFolders(failFolder_, error)) {
            return fail(error);
        }
    }
    BatchProgress progress(entries.size(), ::isatty(STDERR_FILENO) != 0, stderr);
    // The workers are started here, and the pool's destructor ends them on each way out of this
    // function.
    WorkerPool pool(workerCount(entries.size(), request_.jobs));
    std::size_t next = 0;
    while (next < entries.size() || pool.anyBusy()) {
        // Hands out work while a worker is idle. An entry that plan() settles alone takes no
        // worker, so the same one is offered the next entry.
        for (int worker = pool.idleWorker(); worker >= 0 && next < entries.size();
             worker = pool.idleWorker()) {
            const std::size_t index = next++;
            if (std::optional<BatchJob> job = plan(index, entries[index])) {
                // Stored before it is sent, since finish() looks the job up by index.
                jobs_[index] = std::move(*job);
                pool.send(worker, index, jobs_[index]);
            }
            progress.update(done_ + current_ + failed_);
        }
        if (!pool.anyBusy()) {
            if (next < entries.size() && pool.idleWorker() < 0) {
                // No worker could be started: the files fail one by one, each saying so.
                const std::size_t index = next++;
                if (std::optional<BatchJob> job = plan(index, entries[index])) {
                    jobs_[index] = std::move(*job);
                    finish(index, BatchAnswer{false, "cannot start a worker process", {}}, 0);
                }
            }
            // With nothing busy there is no answer to wait for; the outer condition decides
            // whether entries are left.
            continue;
        }
        for (const FinishedJob& finished : pool.wait())
            finish(finished.index, finished.answer, finished.milliseconds);
        progress.update(done_ + current_ + failed_);
    }
    progress.finish(done_, current_, failed_);
    // Lost records matter more than failed files, so this status 2 comes before the 1.
    if (outputBroken_) return fail("cannot write the records to standard output");
    return failed_ > 0 ? 1 : 0;
}

}  // namespace

// Counts the cores in the process's affinity mask: a process bound to 2 of 8 cores gets 2. If the
// mask cannot be read, the hardware's count is used, raised to 1 because it may be reported as 0.
int usableCores() {
    cpu_set_t cpus;
    const int cores = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    return cores > 0 ? cores : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Compares the last extension in lower case, so Part.STL counts. A file named just ".stl" does
// not, since a leading dot begins a name and not an extension.
bool isModelFileName(const std::string& name) {
    std::string extension = fs::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".stl" || extension == ".obj" || extension == ".3mf";
}

// Checks all options before reading the list of files, so a bad one ends the batch before standard
// input is touched or a worker is started.
int runBatch(const BatchRequest& request) {
    std::string cacheRoot;
    mode_t outputMode = 0600;
    if (request.outputDir.empty()) {
        // Sizes without a cache folder give null here. Batch joins this result into paths, so such
        // a size must not get past this point.
        if (cacheSizeFolder(request.size) == nullptr) {
            return fail(
                "--size must be 128, 256, 512 or 1024 for the thumbnail cache (its normal, large, "
                "x-large and xx-large folders), not " +
                std::to_string(request.size) + "; give --output-dir DIR for other sizes");
        }
        cacheRoot = thumbnailCacheRoot();
        if (cacheRoot.empty()) return fail("cannot find the thumbnail cache: set HOME or XDG_CACHE_HOME");
    } else {
        if (request.size < 1 || request.size > kMaxThumbnailSize) {
            return fail("--size must be a whole number from 1 to " + std::to_string(kMaxThumbnailSize) +
                        ", not " + std::to_string(request.size));
        }
        std::error_code error;
        fs::create_directories(request.outputDir, error);
        // The folder's presence decides, not `error`, which only adds the reason to the message.
        if (!fs::is_directory(request.outputDir)) {
            return fail("cannot make the folder '" + request.outputDir + "'" +
                        (error ? ": " + error.message() : std::string()));
        }
        // The mask can be read only by setting it, so it is set to 0 and put back at once, while
        // no worker exists yet.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // writeFileAtomically() sets the mode with fchmod(), which ignores the mask, so it is
        // applied here: a mask of 022 gives 0644.
        outputMode = 0666 & ~mask;
    }
    RenderRequest words;  // for the words of a problem with the samples
    words.width = request.size;
    words.height = request.size;
    words.antialias = request.samples;
    // One check serves the whole batch, as each job gets the same size, samples and up axis.
    const SceneOptions options = thumbnailOptions(request.size, request.samples, request.up);
    if (const SceneProblem problem = checkSceneOptions(options)) {
        return fail(optionProblemText(problem, options, words));
    }
    const std::vector<Entry> entries = gatherEntries(request.paths);
    // A worker that dies while being sent a job must not end the batch.
    ::signal(SIGPIPE, SIG_IGN);
    Batch batch(request, cacheRoot, outputMode);
    return batch.run(entries);
}

}  // namespace prismet
