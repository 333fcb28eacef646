// Forked workers that draw thumbnails, fed and answered over pipes.
#include "cli/batch_worker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "cli/atomic_file.h"
#include "cli/model_info.h"
#include "cli/process_limits.h"
#include "cli/thumbnail.h"
#include "cli/write_all.h"
#include "prismet/image.h"
#include "prismet/model.h"
#include "prismet/thumbnail.h"

namespace prismet {

namespace {

// A worker ends with this status when its own time limit ran out.
constexpr int kGaveUpStatus = 3;
// The parent's own limit, in case even the worker's signal cannot end it.
constexpr auto kHardLimit = std::chrono::seconds(kThumbnailSeconds + 2);

// Ends the worker when its alarm or processor time limit strikes. It may interrupt any code, so it
// uses _exit(), which runs no exit handlers and flushes no buffers. WorkerPool::wait() knows the
// status and reports the time limit.
extern "C" void workerGiveUp(int /*signal*/) {
    abandonAtomicWrite();
    ::_exit(kGaveUpStatus);
}

// Messages are a 4-byte length and that many bytes; fields are separated by NUL.
bool readAll(int fd, char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the other end is closed. A message cut off halfway counts as none.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Ends each field with a NUL, so empty fields survive: "ab" and "" make a body of 4 bytes. A field
// must not hold a NUL itself, or the receiver would count one field more.
bool sendMessage(int fd, const std::vector<std::string>& fields) {
    std::string body;
    for (const auto& field : fields) {
        body += field;
        body.push_back('\0');
    }
    // The length goes in the machine's own byte order, which is enough between a process and its
    // fork.
    const auto length = static_cast<std::uint32_t>(body.size());
    char head[4];
    std::memcpy(head, &length, sizeof head);
    return writeAll(fd, head, sizeof head) && writeAll(fd, body.data(), body.size());
}

// Blocks until a whole message is there. False means the pipe ended or the last field lacks its
// NUL.
bool receiveMessage(int fd, std::vector<std::string>& fields) {
    char head[4];
    if (!readAll(fd, head, sizeof head)) return false;
    std::uint32_t length = 0;
    std::memcpy(&length, head, sizeof head);
    std::string body(length, '\0');
    if (!readAll(fd, body.data(), body.size())) return false;
    fields.clear();
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = body.find('\0', at);
        if (end == std::string::npos) return false;
        fields.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

// Sets the soft limit, up to the hard one (which only a privileged process could raise).
void setSoftLimit(int resource, rlim_t soft) {
    rlimit current{};
    if (::getrlimit(resource, &current) != 0) return;
    // The hard limit stays as it is, so that the soft one can be raised again for the next file.
    const rlimit wanted{std::min(soft, current.rlim_max), current.rlim_max};
    ::setrlimit(resource, &wanted);
}

// The time limit of one file: a wall-clock alarm and, since processor time
// adds up over the files, a soft CPU limit that far beyond what was used.
void limitThisFile() {
    rusage used{};
    ::getrusage(RUSAGE_SELF, &used);
    // Whole seconds are added, with one more for the dropped fractions: after 3.2 s of user and
    // 0.5 s of system time the sum is 3 + 0 + 1 = 4, and the file may use kThumbnailSeconds beyond
    // that.
    const auto seconds = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1);
    setSoftLimit(RLIMIT_CPU, seconds + kThumbnailSeconds);
    ::alarm(kThumbnailSeconds);
}

// Does one job in the worker: load, draw, encode, stamp and write. `done` is set only after the
// file is in place; an earlier return carries a message instead.
BatchAnswer drawThumbnail(const BatchJob& job) {
    BatchAnswer answer;
    ModelFile file = loadModelFile(job.input);
    if (file.problem) answer.message = file.problem->message;
    // Filled in before the first return, so that a failed file can still report its facts. The
    // JSON text escapes control characters, so it brings no NUL into the message.
    answer.facts = modelFileJson(file).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!file.loaded || file.problem) {
        if (answer.message.empty()) answer.message = "'" + job.input + "' cannot be read";
        return answer;
    }
    // The support, when the file has one, is drawn together with the model.
    std::vector<Model> models{file.model};
    if (file.support) models.push_back(*file.support);
    const ThumbnailResult thumbnail = makeThumbnail(models, job.size, job.samples, job.up);
    if (!thumbnail.failure.empty()) {
        answer.message = "the thumbnail of '" + job.input + "' cannot be drawn: " + thumbnail.failure;
        return answer;
    }
    if (thumbnail.image.empty()) {
        answer.message = "'" + job.input + "' has nothing to draw";
        return answer;
    }
    std::vector<std::uint8_t> png;
    std::string error;
    // The steps stop at the first that fails, so nothing is written unless the PNG is complete
    // with its stamp.
    if (!encodePngFile(thumbnail.image, png, &error) || !addPngTexts(png, thumbnailTexts(job.stamp)) ||
        !writeFileAtomically(job.output, png, job.mode, error)) {
        answer.message = "cannot write '" + job.output + "': " + error;
        return answer;
    }
    answer.done = true;
    return answer;
}

// Runs in the forked child and must not return, or the child would go on with the parent's code.
// It ends when the parent closes the job pipe.
[[noreturn]] void workerLoop(int input, int output) {
    // Standard output is the parent's list of records: nothing of a worker's may get into it.
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
    // Both time limits lead to the same handler. SIGPIPE, which runBatch() ignores, is inherited
    // by the fork and goes back to its default, so a worker whose parent is gone ends when it
    // writes its answer.
    struct sigaction action {};
    action.sa_handler = workerGiveUp;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::sigaction(SIGXCPU, &action, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // With this limit a model that is too large makes an allocation fail, which is caught below as
    // std::bad_alloc, and the worker lives on.
    if (kLimitAddressSpace) setSoftLimit(RLIMIT_AS, kThumbnailMemoryBytes);
    std::vector<std::string> fields;
    // The nine fields stand in the order WorkerPool::send() writes them; both places must change
    // together.
    while (receiveMessage(input, fields) && fields.size() == 9) {
        BatchJob job;
        job.input = fields[0];
        job.output = fields[1];
        job.stamp.uri = fields[2];
        job.stamp.mtime = std::stoll(fields[3]);
        job.stamp.size = std::stoull(fields[4]);
        job.size = std::stoi(fields[5]);
        job.samples = std::stoi(fields[6]);
        // Sent and read as a decimal number: mode 0600 travels as "384".
        job.mode = static_cast<mode_t>(std::stoul(fields[7]));
        job.up = fields[8];
        limitThisFile();
        BatchAnswer answer;
        try {
            answer = drawThumbnail(job);
        } catch (const std::bad_alloc&) {
            answer = BatchAnswer{false, "'" + job.input + "' needs more memory than a thumbnail may use", {}};
        } catch (const std::exception& e) {
            answer = BatchAnswer{false, "'" + job.input + "': " + e.what(), {}};
        }
        ::alarm(0);
        // The alarm is off by now, so that a worker waiting for its next job is not ended by the
        // limit of the last one.
        if (!sendMessage(output, {answer.done ? "done" : "failed", answer.message, answer.facts})) break;
    }
    ::_exit(0);
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// A worker that cannot be started leaves its slot without a process; wait() tries such slots
// again.
WorkerPool::WorkerPool(int count) : workers_(static_cast<std::size_t>(std::max(count, 1))) {
    for (Worker& worker : workers_) start(worker);
}

WorkerPool::~WorkerPool() {
    for (Worker& worker : workers_) stop(worker);
}

// Makes two pipes and forks a worker between them. On failure what was opened is closed and the
// slot is left as it was, which idleWorker() passes over.
void WorkerPool::start(Worker& worker) {
    int down[2];
    int up[2];
    if (::pipe2(down, O_CLOEXEC) != 0) return;
    if (::pipe2(up, O_CLOEXEC) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        return;
    }
    // Emptied before the fork, so that the child does not begin with a copy of unwritten text in
    // its buffers.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only its own ends: the others' would keep their pipes open after they die.
        for (const Worker& other : workers_) {
            // O_CLOEXEC does not help here: it acts at exec, and a worker is forked without one.
            if (other.toWorker >= 0) ::close(other.toWorker);
            if (other.fromWorker >= 0) ::close(other.fromWorker);
        }
        ::close(down[1]);
        ::close(up[0]);
        // Does not return, so only the parent runs the lines below.
        workerLoop(down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    if (pid < 0) {
        ::close(down[1]);
        ::close(up[0]);
        return;
    }
    worker.pid = pid;
    worker.toWorker = down[1];
    worker.fromWorker = up[0];
    worker.busy = false;
}

// Ends a worker and empties its slot. Closing the pipes is enough for an idle one, whose read then
// meets the end.
void WorkerPool::stop(Worker& worker) {
    if (worker.pid < 0) return;
    ::close(worker.toWorker);
    ::close(worker.fromWorker);
    // A busy worker might draw on for seconds before it looked at its pipe again, so it is killed.
    if (worker.busy) ::kill(worker.pid, SIGKILL);
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A killed worker cannot remove its temporary file. This comes after the wait, when the
    // process can no longer create one.
    if (worker.busy) ::unlink(temporaryNameFor(worker.output, worker.pid).c_str());
    worker = Worker{};
}

// Returns -1 both when all workers are busy and when none is running; Batch::run() tells the two
// apart with anyBusy().
int WorkerPool::idleWorker() const {
    for (std::size_t i = 0; i < workers_.size(); ++i) {
        if (workers_[i].pid >= 0 && !workers_[i].busy) return static_cast<int>(i);
    }
    return -1;
}

bool WorkerPool::anyBusy() const {
    return std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.busy; });
}

void WorkerPool::send(int index, std::size_t jobIndex, const BatchJob& job) {
    Worker& worker = workers_[static_cast<std::size_t>(index)];
    // Marked busy even if the sending below fails, so that wait() watches the worker and reports
    // the job as lost.
    worker.busy = true;
    worker.index = jobIndex;
    worker.input = job.input;
    worker.output = job.output;
    worker.started = std::chrono::steady_clock::now();
    // A worker that died since its last answer shows as a lost job in wait().
    sendMessage(worker.toWorker, {job.input, job.output, job.stamp.uri, std::to_string(job.stamp.mtime),
                                  std::to_string(job.stamp.size), std::to_string(job.size),
                                  std::to_string(job.samples), std::to_string(job.mode), job.up});
}

// Reports a job given up by the parent and puts a new worker in its place. The answer is built
// first, because stop() clears the index and start time.
FinishedJob WorkerPool::lost(Worker& worker, const std::string& why) {
    FinishedJob finished{worker.index, BatchAnswer{false, why, {}}, millisecondsSince(worker.started)};
    stop(worker);
    start(worker);
    return finished;
}

// Blocks until at least one job is finished or lost, and replaces workers that died. The result is
// empty if nothing is busy or poll() fails.
std::vector<FinishedJob> WorkerPool::wait() {
    std::vector<FinishedJob> finished;
    // Workers that could not be started take no job: fail one at a time, not forever.
    for (Worker& worker : workers_) {
        if (worker.pid < 0) start(worker);
    }
    while (finished.empty() && anyBusy()) {
        std::vector<pollfd> watched;
        std::vector<Worker*> owners;
        auto nearest = std::chrono::steady_clock::time_point::max();
        for (Worker& worker : workers_) {
            if (!worker.busy) continue;
            watched.push_back(pollfd{worker.fromWorker, POLLIN, 0});
            owners.push_back(&worker);
            // The earliest deadline among the busy workers decides how long poll() may sleep.
            nearest = std::min(nearest, worker.started + kHardLimit);
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(nearest - std::chrono::steady_clock::now());
        // The cast drops fractions of a millisecond, so one is added: with 0.4 ms left a timeout
        // of 0 would spin until the deadline. One already past gives 0.
        const int timeout = static_cast<int>(std::clamp<long long>(left.count() + 1, 0, 60000));
        if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR) break;
        const auto now = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < watched.size(); ++i) {
            Worker& worker = *owners[i];
            // A hang-up alone also leads to a read, since it is the read that tells a full answer
            // from a dead worker.
            if ((watched[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                std::vector<std::string> fields;
                if (receiveMessage(worker.fromWorker, fields) && fields.size() == 3) {
                    worker.busy = false;
                    finished.push_back(FinishedJob{worker.index,
                                                   BatchAnswer{fields[0] == "done", fields[1], fields[2]},
                                                   millisecondsSince(worker.started)});
                    continue;
                }
                ::close(worker.toWorker);
                // The job pipe is closed before the wait below, so that a worker still reading
                // from it meets the end and exits.
                worker.toWorker = -1;
                int status = 0;
                while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
                }
                // Kept for the name of the temporary file, which holds the worker's process id.
                const pid_t pid = worker.pid;
                worker.pid = -1;
                ::close(worker.fromWorker);
                ::unlink(temporaryNameFor(worker.output, pid).c_str());
                std::string why = "'" + worker.input + "': ";
                if (WIFEXITED(status) && WEXITSTATUS(status) == kGaveUpStatus) {
                    why += "given up after the time limit of " + std::to_string(kThumbnailSeconds) + " s";
                } else if (WIFSIGNALED(status)) {
                    why += std::string("the thumbnailer ended by signal: ") + ::strsignal(WTERMSIG(status));
                } else {
                    why += "the thumbnailer ended unexpectedly";
                }
                // Built before the slot is cleared, since it needs the worker's index and start
                // time.
                FinishedJob job{worker.index, BatchAnswer{false, why, {}}, millisecondsSince(worker.started)};
                worker = Worker{};
                start(worker);
                finished.push_back(std::move(job));
            } else if (now >= worker.started + kHardLimit) {
                // Reached when the worker's own limit did not end it within the two extra seconds;
                // lost() kills it with SIGKILL, which cannot be caught.
                finished.push_back(lost(worker, "'" + worker.input + "': given up after the time limit of " +
                                                    std::to_string(kThumbnailSeconds) + " s"));
            }
        }
    }
    return finished;
}

}  // namespace prismet
