-- wrk script for the load benchmark. HOG_MODE picks the request:
--   ping    the fixed answer (the ceiling of the HTTP layer)
--   ntimer  server time of a random owner
--   rank    own-place points ranking of a random owner
--   top     the top 100 by points
--   heaviest  the 100 heaviest pigs of a random breed
--   bye     a fresh shipment report of a random owner (pig numbers never repeat, also across runs)
-- A 200 answer to a report is counted as acknowledged (the checks compare it with the rows).
local mode = os.getenv("HOG_MODE") or "ping"
local owners = tonumber(os.getenv("HOG_OWNERS") or "1000000")
-- Above every pig number of earlier runs on the same cluster, so that no report repeats one.
local pig_base = tonumber(os.getenv("HOG_PIG_BASE") or "200000000")
local threads = {}

function setup(thread)
  table.insert(threads, thread)
  thread:set("tid", #threads)
end

local counter = 0

function init(args)
  math.randomseed(os.time() + tid * 7919)
  wrk.method = "POST"
  wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
end

local function signed(owner)
  return "&owner=" .. owner .. "&token=tok" .. owner
end

request = function()
  local owner = math.random(2, owners + 1)
  if mode == "ping" then
    return wrk.format(nil, "/pig/ping", nil, "")
  elseif mode == "ntimer" then
    return wrk.format(nil, "/pig/ntimer.php", nil, signed(owner) .. "&cash=" .. math.random(0, 9))
  elseif mode == "rank" then
    return wrk.format(nil, "/pig/ranking_103.php", nil, "&selectRank=1" .. signed(owner) .. "&rand=" .. math.random(0, 9))
  elseif mode == "top" then
    return wrk.format(nil, "/pig/ranking_103.php", nil, "&selectRank=1&owner=1&rand=" .. math.random(0, 9))
  elseif mode == "heaviest" then
    return wrk.format(nil, "/pig/ranking_103.php", nil, "&bType=" .. math.random(1, 78) .. "&rand=" .. math.random(0, 9))
  end
  counter = counter + 1
  local pig = pig_base + tid * 1000000 + counter
  return wrk.format(nil, "/pig/bye.php", nil,
    "&pigNo=" .. pig .. "&arrival=2026-06-01 10:00:00&bType=3&nType=0&weight=133&food=1 2 3&price=500" ..
    signed(owner) .. "&rand=" .. math.random(0, 9))
end

acked = 0

-- Only where it is needed: a response hook slows wrk down for every mode.
if mode == "bye" then
  function response(status, headers, body)
    if status == 200 then acked = acked + 1 end
  end
end

function done(summary, latency, requests)
  local total = 0
  for _, t in ipairs(threads) do total = total + (t:get("acked") or 0) end
  io.write(string.format("RESULT mode=%s requests=%d acked=%d non2xx=%d errors=%d rps=%.0f p50_ms=%.2f p99_ms=%.2f\n",
    mode, summary.requests, total, summary.errors.status,
    summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout,
    summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000))
end
