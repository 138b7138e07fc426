#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads that wait for pieces of work, started once and kept:
// starting a thread costs more than many a piece of work. Joined when it goes.
class WorkerThreads {
public:
  explicit WorkerThreads(unsigned count);
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  unsigned size() const { return static_cast<unsigned>(m_threads.size()); }
  // Runs work(0) to work(count - 1) on the threads and on the calling one,
  // and returns once all of them have ended; the first error thrown by any is
  // thrown here then. One run at a time.
  void run(unsigned count, const std::function<void(unsigned)>& work);

private:
  void serve();
  // Takes pieces of the current work until none is left; lock is held
  // between pieces.
  void takeWork(std::unique_lock<std::mutex>& lock);
  void stop();

  std::mutex m_runs; // one run at a time
  std::mutex m_mutex;
  std::condition_variable m_wake; // work has come, or the threads stop
  std::condition_variable m_done; // the last running piece has ended
  const std::function<void(unsigned)>* m_work = nullptr;
  unsigned m_count = 0;   // pieces of the current work
  unsigned m_next = 0;    // the next piece to take
  unsigned m_running = 0; // pieces taken and not yet ended
  bool m_stopping = false;
  std::exception_ptr m_error; // the first error of the current work
  std::vector<std::thread> m_threads;
};
