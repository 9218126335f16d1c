/*
 * Clears away the tip and the progress bar and requests the switch in the same call, with no input
 * from the player.
 */
#include "app/loading/load_instant_complete.h"

#include "app/loading/iloading.h"

namespace Forgeline::Loading {

void LoadInstantComplete::OnFinish(ILoading& iLoad) {
  iLoad.SetActiveTip(false);
  iLoad.DisposableTips().dispose();
  iLoad.DisposableWaitTips().dispose();
  iLoad.FadeOutProcessBar();
  iLoad.LoadNextScene();
}

}  // namespace Forgeline::Loading
