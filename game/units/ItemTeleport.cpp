/*
 * Moves the hero between two linked teleports through a chain of timed callbacks: he fades out, is
 * placed at the other end, fades in, and then both ends fade out and are used up. The three stages
 * take 0.5 s each, 1.5 s in all, and only the last callback gives him his new room and restarts
 * his search. Any object may be destroyed between stages, so each callback reads its Refs again
 * before using them.
 */
#include "game/units/ItemTeleport.h"

#include "engine/anim/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/units/RoomTower.h"
#include "game/units/Player.h"

namespace lf {

namespace {
// Tweens the hero's figure colour; runs `then` at the end (at once without a figure).
void FadeFigure(Player& hero, Color to, float duration, std::function<void()> then) {
    SkeletonComponent* figure = hero.Skeleton();
    // Without a figure `then` still waits out `duration`, which keeps the passage's timing the
    // same.
    if (!figure) {
        Tween::Delay(hero.Handle(), duration, std::move(then));
        return;
    }
    Ref<SkeletonComponent> ref(figure);
    Tween::Value(figure->color(), to, duration,
                 [ref](Color c) {
                     if (auto* f = ref.Get()) f->SetColor(c);
                 },
                 figure->Handle())
        .OnComplete(std::move(then));
}

// Fades a teleport's graphics to alpha 0 over `duration`; `then` runs at the end.
void FadeOut(ItemTeleport& teleport, float duration, std::function<void()> then) {
    CanvasGroup* group = teleport.canvasGroup.Get();
    // As for the hero's figure, a missing group costs no time: `then` comes after the same wait.
    if (!group) {
        Tween::Delay(teleport.Handle(), duration, std::move(then));
        return;
    }
    Ref<CanvasGroup> ref(group);
    Tween::Value(group->alpha, 0.f, duration,
                 [ref](float a) {
                     if (auto* g = ref.Get()) g->alpha = a;
                 },
                 group->Handle())
        .OnComplete(std::move(then));
}
}  // namespace

void ItemTeleport::Collect(IUnit* affectTarget) {
    Player* hero = AsHero(affectTarget);
    if (!hero) return;
    Ref<Player> heroRef(hero);
    Ref<ItemTeleport> self(this);
    FadeFigure(*hero, Color(0, 0, 0, 0), FadeDuration, [heroRef, self] {
        Player* h = heroRef.Get();
        ItemTeleport* from = self.Get();
        ItemTeleport* to = from ? from->itemTeleport.Get() : nullptr;
        if (!h || !from || !to) return;
        GameObject* room = to->gameObject().parent();
        h->gameObject().SetParent(room, true);
        // Set after the change of parent, so he stands on the exit wherever the new parent would
        // have put him.
        h->transform().SetPosition(to->transform().position());
        Ref<ItemTeleport> dest(to);
        FadeFigure(*h, Color::White(), FadeDuration, [heroRef, self, dest] {
            Player* hh = heroRef.Get();
            ItemTeleport* a = self.Get();
            ItemTeleport* b = dest.Get();
            if (!hh || !a || !b) return;
            hh->PlayIdle(true);
            // Both fades start together. This one only retires the entrance; the other also
            // finishes the hero's move.
            FadeOut(*a, FadeDuration, [self] {
                if (ItemTeleport* t = self.Get()) {
                    t->SetState(EUnitState::Invalid);
                    t->gameObject().SetActive(false);
                }
            });
            FadeOut(*b, FadeDuration, [heroRef, self, dest] {
                ItemTeleport* end = dest.Get();
                if (!end) return;
                // The exit is retired before the rooms rebuild their collections, so they see it
                // as used up.
                end->SetState(EUnitState::Invalid);
                end->gameObject().SetActive(false);
                RoomTower* destinationRoom = end->GetComponentInParent<RoomTower>();
                if (ItemTeleport* start = self.Get())
                    if (RoomTower* r = start->GetComponentInParent<RoomTower>()) r->UpdateUnitCollection();
                if (destinationRoom) destinationRoom->UpdateUnitCollection();
                if (Player* p = heroRef.Get()) {
                    // His room is set before the search starts, so that he searches from the
                    // exit's room and not from the one he left.
                    p->SetParentRoom(destinationRoom);
                    p->StartSearchingTurn();
                }
            });
        });
    });
}

}  // namespace lf
