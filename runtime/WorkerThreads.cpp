/*
 * Runs numbered pieces of work on a pool of threads plus the caller. run publishes the work under
 * m_mutex, every thread takes the next index in takeWork until none is left, and run waits on
 * m_done until m_running drops to zero.
 */
#include "WorkerThreads.h"

WorkerThreads::WorkerThreads(unsigned count) {
  try {
    for (unsigned k = 0; k < count; ++k)
      m_threads.emplace_back([this] { serve(); });
  } catch (...) {
    // The destructor does not run when construction throws, so threads already started are stopped
    // and joined here.
    stop();
    throw;
  }
}

WorkerThreads::~WorkerThreads() { stop(); }

void WorkerThreads::stop() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  for (auto& thread : m_threads)
    thread.join();
}

void WorkerThreads::run(unsigned count, const std::function<void(unsigned)>& work) {
  const std::lock_guard<std::mutex> one(m_runs);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_work = &work;
  m_count = count;
  m_next = 0;
  m_error = nullptr;
  // A single piece is left to the caller.
  if (count > 1)
    m_wake.notify_all();
  takeWork(lock);
  // The caller's own pieces are done, but other threads may still be running theirs.
  m_done.wait(lock, [this] { return m_running == 0; });
  m_work = nullptr;
  m_count = 0;
  m_next = 0;
  const std::exception_ptr error = m_error;
  m_error = nullptr;
  lock.unlock();
  if (error)
    std::rethrow_exception(error);
}

void WorkerThreads::serve() {
  std::unique_lock<std::mutex> lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_stopping || m_next < m_count; });
    if (m_stopping)
      return;
    takeWork(lock);
  }
}

void WorkerThreads::takeWork(std::unique_lock<std::mutex>& lock) {
  while (m_next < m_count) {
    const unsigned piece = m_next++;
    ++m_running;
    // Unlocked while the piece runs, so other threads can take pieces meanwhile.
    lock.unlock();
    std::exception_ptr error;
    try {
      (*m_work)(piece);
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    if (error && !m_error)
      m_error = error;
    if (--m_running == 0 && m_next >= m_count)
      m_done.notify_all();
  }
}
