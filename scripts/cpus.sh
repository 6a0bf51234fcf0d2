#!/usr/bin/env bash
# Prints how many CPUs this process may really use: the ones it may run on (nproc), fewer when
# its control group (or one above it) has a CPU quota. A machine that shows eight CPUs but
# grants two cores' time is a two-core machine to the build and the tests; nproc and Node's
# availableParallelism count eight.
set -uo pipefail

cpus=$(nproc)
# Where the groups are read from (the tests point these at a folder of their own).
groups_file=${CPUS_PROC_CGROUP:-/proc/self/cgroup}
mount=${CPUS_CGROUP_MOUNT:-/sys/fs/cgroup}

# The quota of one group folder, rounded up to whole CPUs; nothing when it has none.
quota_of() {
  local folder=$1 quota period
  if [[ -r $folder/cpu.max ]]; then
    read -r quota period <"$folder/cpu.max" || return
  elif [[ -r $folder/cpu.cfs_quota_us && -r $folder/cpu.cfs_period_us ]]; then
    quota=$(<"$folder/cpu.cfs_quota_us")
    period=$(<"$folder/cpu.cfs_period_us")
  else
    return
  fi
  [[ $quota =~ ^[0-9]+$ && $period =~ ^[0-9]+$ ]] && ((quota > 0 && period > 0)) || return
  echo $(((quota + period - 1) / period))
}

limit_by() {
  local n=$1
  [[ -n $n ]] && ((n >= 1 && n < cpus)) && cpus=$n
}

# The process's own group and every group above it, under the hierarchy's mount. Inside a
# container the mount may already be the container's own group: its root is checked too.
while IFS=: read -r _ controllers path; do
  case ",$controllers," in
    ,,) root=$mount ;;          # the unified hierarchy
    *,cpu,*) root=$mount/cpu ;; # the CPU controller's own
    *) continue ;;
  esac
  [[ -d $root ]] || continue
  folder=$root${path%/}
  for (( ; ; )); do
    limit_by "$(quota_of "$folder")"
    [[ $folder == "$root" ]] && break
    folder=${folder%/*}
  done
done <"$groups_file"

echo "$cpus"
